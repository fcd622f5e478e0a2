// What GTK's accessibility bus is told about a window, for screen readers: no-ops on other ports.
#pragma once

class wxString;
class wxWindow;

// The name assistive technology announces for the window.
void SetAccessibleName(wxWindow* window, const wxString& name);

// Announced as a canvas: a picture the program draws itself.
void SetAccessibleRoleCanvas(wxWindow* window);

// What the window shows, in words; listeners are told each time it changes.
void SetAccessibleDescription(wxWindow* window, const wxString& description);
