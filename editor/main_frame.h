// wxTevunFrame: the main window with the sliders, the view, the toolbar and the file commands.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "editor/history.h"
#include "viewer/height_grid.h"

class wxMenu;
class wxSlider;
class wxStatusBar;
class wxToolBar;
class wxTevunApp;
class wxTevunViewer;

enum
{
    ID_MAX_HEIGHTS = 0,
    ID_MID_HEIGHTS = 1,
    ID_MIN_HEIGHTS = 2,
    ID_RANDOM_HEIGHTS = 3
};

// The view's context menu; each also has a shortcut on the frame.
enum
{
    ID_COPY_HEIGHTS = wxID_HIGHEST + 1,
    ID_PASTE_HEIGHTS,
    ID_EXPORT_PICTURE,
    ID_EXPORT_MESH,
    ID_RESET_VIEW,
    // The Max tool's id is 0, and MSW drops a command 0 that comes from a shortcut: the
    // shortcut and the view's menu reach the tool's handler through this one.
    ID_MAX_HEIGHTS_COMMAND
};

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

    // How often Copy Heights has handed the clipboard to the desktop to keep after the program
    // ends; a virtual display has no clipboard manager to show that it did.
    unsigned long GetClipboardFlushes() const { return m_clipboardFlushes; }

    // Whether a paste waits for the clipboard's owner to answer, and how long one may wait
    // before it is given up (2 s unless set).
    bool IsPasteWaiting() const { return m_paste != nullptr; }
    void SetPasteTimeLimit(int milliseconds) { m_pasteTimeLimitMs = milliseconds; }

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
    void OnSliderPointer(wxMouseEvent& event);

    // A preset's whole command: the grid, the sliders and the undo step.
    void ApplyPreset(void (wxTevunViewer::*preset)());
    void BindShortcutsAndDrops();
    void BindSliderPointer();
    // A change of the whole grid: shown, in the sliders, one undo step.
    void ReshapeGrid(HeightGrid (*reshape)(const HeightGrid&));
    HeightGrid GetGrid() const;
    void SetGrid(const HeightGrid& heights);
    // Makes the grid as it stands now a step of the undo history, unless nothing changed.
    void RecordChange();
    // A slider change is finished by every scroll event but a thumb-track one: a thumb drag
    // becomes one step when the thumb is released, a key press or track click at once.
    void RecordSliderChange(const wxScrollEvent& event);
    // The error box every failure is reported with: no parent window.
    static void ShowErrorBox(const wxString& message);
    // Sets the grid into the view and the sliders and draws it; records no undo step.
    void RestoreGrid(const HeightGrid& heights);
    // The clipboard's answer to the paste waiting: its text, or nothing.
    void FinishPaste(const std::optional<std::string>& utf8);

    wxToolBar* m_toolBar = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxTevunViewer* m_viewer = nullptr;
    wxTevunApp* m_app = nullptr;
    std::array<wxSlider*, CELL_COUNT> m_sliders{};
    HeightHistory m_history;
    unsigned long m_clipboardFlushes = 0;
    // The paste waiting, if any. Its answer counts only while this holds it: one that comes
    // after the paste was given up, or after the window has gone, is dropped.
    std::shared_ptr<wxTevunFrame*> m_paste;
    // Its own id: other timers of the frame's are not its business.
    static constexpr int ID_PASTE_TIME_LIMIT = 1;
    wxTimer m_pasteTimeLimit{this, ID_PASTE_TIME_LIMIT};
    static constexpr int PASTE_TIME_LIMIT_MS = 2000;
    int m_pasteTimeLimitMs = PASTE_TIME_LIMIT_MS;
    bool m_markedByLabel = false; // the view's marked column is the one of the label pointed at
    std::optional<wxPoint> m_sliderPointerFirstSeen;
    bool m_sliderPointerMoved = false;

    DECLARE_EVENT_TABLE()
};
