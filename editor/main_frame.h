// wxTevunFrame: the main window with the sliders, the view, the toolbar and the file commands.
#pragma once

#include <wx/frame.h>

#include <array>
#include <optional>
#include <string>

#include "editor/command_ids.h"
#include "editor/history.h"
#include "editor/paste_wait.h"
#include "editor/slider_marking.h"
#include "viewer/height_grid.h"

class wxMenu;
class wxSlider;
class wxStatusBar;
class wxToolBar;
class wxTevunApp;
class wxTevunViewer;

class wxTevunFrame : public wxFrame
{
public:
    explicit wxTevunFrame(wxTevunApp* app);

    wxTevunViewer* GetViewer() const { return m_viewer; }
    // cppcheck takes the array of pointers to a class it has not seen for integers.
    // cppcheck-suppress CastIntegerToAddressAtReturn
    wxSlider* GetSlider(int row, int column) const { return m_sliders[CellIndex(row, column)]; }

    void UpdateSliders();
    void LoadHeights(const wxString& path);
    void SaveHeights(const wxString& path);

    // The undo history of the grid, for whoever needs to reason about it.
    const HeightHistory& GetHistory() const { return m_history; }

    // Whether a paste waits for the clipboard's owner to answer, and how long one may wait
    // before it is given up (2 s unless set).
    bool IsPasteWaiting() const { return m_paste.IsWaiting(); }
    void SetPasteTimeLimit(int milliseconds) { m_paste.SetTimeLimit(milliseconds); }

    // The items of the menu the view opens.
    static void FillViewMenu(wxMenu& menu);

private:
    void BuildToolBar();

    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnMinHeights(wxCommandEvent& event);
    void OnMidHeights(wxCommandEvent& event);
    void OnMaxHeights(wxCommandEvent& event);
    void OnRandomHeights(wxCommandEvent& event);
    void OnSliderScroll(wxScrollEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnViewContextMenu(wxContextMenuEvent& event);
    void OnCopyHeights(wxCommandEvent& event);
    void OnPasteHeights(wxCommandEvent& event);
    void OnExportPicture(wxCommandEvent& event);
    void OnExportMesh(wxCommandEvent& event);
    void OnResetView(wxCommandEvent& event);
    void OnPasteTimeLimit(wxTimerEvent& event);
    void OnWheelHeight(wxCommandEvent& event);
    void OnFlipLeftToRight(wxCommandEvent& event);
    void OnFlipTopToBottom(wxCommandEvent& event);
    void OnRotateClockwise(wxCommandEvent& event);
    void OnRotateAnticlockwise(wxCommandEvent& event);
    void OnImportPicture(wxCommandEvent& event);

    // A preset's whole command: the grid, the sliders and the undo step.
    void ApplyPreset(void (wxTevunViewer::*preset)());
    void BindShortcutsAndDrops();
    // A change of the whole grid: shown, in the sliders, one undo step.
    void ReshapeGrid(HeightGrid (*reshape)(const HeightGrid&));
    HeightGrid GetGrid() const;
    void SetGrid(const HeightGrid& heights);
    // Makes the grid as it stands now a step of the undo history, unless nothing changed.
    void RecordChange();
    // A thumb still held down has changed the grid, unrecorded until it is let go: a command that
    // changes the heights meanwhile first makes the drag so far a step of its own.
    void RecordHeldDrag();
    // A slider change is finished by every scroll event but a thumb-track one: a thumb drag
    // becomes one step when the thumb is released, a key press or track click at once.
    void RecordSliderChange(const wxScrollEvent& event);
    // The error box every failure is reported with: no parent window.
    static void ShowErrorBox(const wxString& message);
    // Sets the grid into the view and the sliders and draws it; records no undo step.
    void SetAndShowGrid(const HeightGrid& heights);
    // The clipboard's answer to the paste waiting: its text, or nothing.
    void FinishPaste(const std::optional<std::string>& utf8);

    wxToolBar* m_toolBar = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxTevunViewer* m_viewer = nullptr;
    wxTevunApp* m_app = nullptr; // the application whose window this is; nothing reads it
    std::array<wxSlider*, CELL_COUNT> m_sliders{};
    HeightHistory m_history;
    PasteWait m_paste{this};
    wxTevunSliderMarking m_sliderMarking;

    DECLARE_EVENT_TABLE()
};
