// A window from which files can be dragged, as from a file manager: a press anywhere in it
// starts a drag of the files named on the command line, or of the URIs given there as they are;
// the program ends when that drag is over.
//
// usage: drag-files X Y FILE-OR-URI...   (the window's top-left corner on the screen)
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>

namespace
{
class wxDragFilesPanel : public wxPanel
{
public:
    wxDragFilesPanel(wxWindow* parent, const wxArrayString& files)
        : wxPanel(parent, wxID_ANY), m_files(files)
    {
        SetBackgroundColour(*wxRED);
        Bind(wxEVT_LEFT_DOWN, &wxDragFilesPanel::OnLeftDown, this);
    }

private:
    void OnLeftDown(wxMouseEvent& WXUNUSED(event))
    {
        // Names with a scheme go into the URI list as they are: a file URI naming a host, say.
        if (m_files[0].Contains("://"))
        {
            wxString list;
            for (const wxString& uri : m_files)
                list += uri + "\r\n";
            const wxScopedCharBuffer bytes = list.utf8_str();
            wxCustomDataObject data{wxDataFormat(wxDF_FILENAME)};
            data.SetData(bytes.length(), bytes.data());
            wxDropSource source(data, this);
            source.DoDragDrop(wxDrag_CopyOnly);
        }
        else
        {
            wxFileDataObject data;
            for (const wxString& file : m_files)
                data.AddFile(file);
            wxDropSource source(data, this);
            source.DoDragDrop(wxDrag_CopyOnly);
        }
        // One drag each: the drag is over, and its end tells whoever started this.
        GetParent()->Close();
    }

    wxArrayString m_files;
};

class wxDragFilesApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc < 4)
            return false;
        const wxPoint at(std::atoi(argv[1].utf8_str()), std::atoi(argv[2].utf8_str()));
        wxArrayString files;
        for (int i = 3; i < argc; ++i)
            files.push_back(argv[i]);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Drag Files", at, wxSize(120, 80));
        new wxDragFilesPanel(frame, files);
        frame->Show();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP(wxDragFilesApp);
