#include "viewer/accessible.h"

#include <wx/window.h>

#if wxUSE_ACCESSIBILITY
#include <wx/access.h>

#include <optional>

namespace
{
// A window as MSAA shows it: what the program said of it, and the system's own answers (a
// slider's role and value, say) for everything else.
class wxTevunAccessible : public wxAccessible
{
public:
    explicit wxTevunAccessible(wxWindow* window) : wxAccessible(window) {}

    void SetName(const wxString& name) { m_name = name; }
    void SetRole(wxAccRole role) { m_role = role; }
    void SetDescription(const wxString& description) { m_description = description; }

    wxAccStatus GetName(int childId, wxString* name) override
    {
        return Answer(childId, m_name, name);
    }

    wxAccStatus GetRole(int childId, wxAccRole* role) override
    {
        return Answer(childId, m_role, role);
    }

    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        return Answer(childId, m_description, description);
    }

private:
    // What was never said is left to the system's object for the window.
    template <typename T>
    static wxAccStatus Answer(int childId, const std::optional<T>& said, T* out)
    {
        if (childId != wxACC_SELF || !said)
            return wxACC_NOT_IMPLEMENTED;
        *out = *said;
        return wxACC_OK;
    }

    std::optional<wxString> m_name;
    std::optional<wxAccRole> m_role;
    std::optional<wxString> m_description;
};

wxTevunAccessible& AccessibleOf(wxWindow* window)
{
    auto* accessible = dynamic_cast<wxTevunAccessible*>(window->GetAccessible());
    if (accessible == nullptr)
    {
        // The window owns it from here and deletes it with itself; it answers WM_GETOBJECT.
        accessible = new wxTevunAccessible(window);
        window->SetAccessible(accessible);
    }
    return *accessible;
}
} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    AccessibleOf(window).SetName(name);
}

void SetAccessibleRoleCanvas(wxWindow* window)
{
    AccessibleOf(window).SetRole(wxROLE_SYSTEM_GRAPHIC);
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    AccessibleOf(window).SetDescription(description);
    // Unlike ATK, MSAA leaves telling the listeners to the program.
    wxAccessible::NotifyEvent(wxACC_EVENT_OBJECT_DESCRIPTIONCHANGE, window, wxOBJID_CLIENT,
                              wxACC_SELF);
}
#else
void SetAccessibleName(wxWindow* /*window*/, const wxString& /*name*/) {}
void SetAccessibleRoleCanvas(wxWindow* /*window*/) {}
void SetAccessibleDescription(wxWindow* /*window*/, const wxString& /*description*/) {}
#endif
