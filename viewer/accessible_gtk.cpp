/*
 * Passes a window's name, role and description to the ATK object of its GTK widget; builds without
 * GTK 3 get empty functions, so callers need no conditions of their own.
 */
#include "viewer/accessible.h"

#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

namespace
{
// The widget keeps ownership of the returned object, so callers must not unref it.
AtkObject* AccessibleOf(wxWindow* window)
{
    return gtk_widget_get_accessible(static_cast<GtkWidget*>(window->GetHandle()));
}
} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    atk_object_set_name(AccessibleOf(window), name.utf8_str());
}

void SetAccessibleRoleCanvas(wxWindow* window)
{
    atk_object_set_role(AccessibleOf(window), ATK_ROLE_CANVAS);
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    // ATK sends the change notification itself.
    atk_object_set_description(AccessibleOf(window), description.utf8_str());
}
#else
void SetAccessibleName(wxWindow* /*window*/, const wxString& /*name*/) {}
void SetAccessibleRoleCanvas(wxWindow* /*window*/) {}
void SetAccessibleDescription(wxWindow* /*window*/, const wxString& /*description*/) {}
#endif
