// Export Mesh through a symbolic link, made freely on POSIX systems only.
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/mesh_files.h"
#include "editor/solid_mesh.h"
#include "tests/support/dialogs.h"
#include "tests/support/file_fixtures.h"
#include "tests/support/main_window_test.h"
#include "tests/support/odd_files.h"

namespace
{
class ExportLinksTest : public MainWindowTest
{
protected:
    // Delivers the menu command straight to the frame. The handler runs inside this call, so the
    // dialogs it opens appear before it returns, and wxTEST_DIALOG can wrap it.
    void ExportMesh()
    {
        wxCommandEvent event(wxEVT_MENU, ID_EXPORT_MESH);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }

    TempFolder m_folder;
};
} // namespace

TEST_F(ExportLinksTest, ObjThroughALinkAsksAboutAndWritesTheMaterialsBesideTheFileItNames)
{
    const long style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString filter = "STL Meshes|*.stl|OBJ Meshes|*.obj";
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("here")));
    ASSERT_TRUE(wxFileName::Mkdir(m_folder.Path("other")));
    // A link's relative target counts from the link's own folder, so this names other/real.obj,
    // which does not exist yet. The question must therefore be about real.mtl in other, not
    // link.mtl in here.
    ASSERT_TRUE(MakeLink("../other/real.obj", m_folder.Path("here/link.obj")));
    const wxString materials = m_folder.Path("other/real.mtl");
    WriteBytes(materials, "old materials");
    const wxString question = "real.mtl already exists. Do you want to replace it?";

    wxTEST_DIALOG(ExportMesh(),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("here/link.obj"), filter),
                  ExpectQuestion(question, wxID_NO));
    // Refusing to replace the materials gives up the mesh too, so neither file is written.
    EXPECT_EQ(ReadBytes(materials), "old materials");
    EXPECT_FALSE(wxFileExists(m_folder.Path("other/real.obj")));

    wxTEST_DIALOG(ExportMesh(),
                  ExpectFileDialog("Export Mesh", style, m_folder.Path("here/link.obj"), filter),
                  ExpectQuestion(question, wxID_YES));
    EXPECT_EQ(ReadBytes(m_folder.Path("other/real.obj")),
              FormatObj(BuildSolid(GridOf(m_frame)), "real.mtl"));
    EXPECT_EQ(ReadBytes(materials), FormatMtl());
    // Still a link: the mesh went to its target rather than in its place.
    EXPECT_EQ(LinkTarget(m_folder.Path("here/link.obj")), "../other/real.obj");
    wxArrayString here;
    // Hidden files are listed too, so a leftover temporary with a dotted name would count.
    wxDir::GetAllFiles(m_folder.Path("here"), &here, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(here.size(), 1U) << "the link alone";
}
