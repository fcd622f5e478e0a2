// What screen readers are told about a window: GTK's accessibility bus on Linux, MSAA on
// Windows (viewer/accessible_windows.cpp); no-ops on other ports.
#pragma once

class wxString;
class wxWindow;

// The name assistive technology announces for the window.
void SetAccessibleName(wxWindow* window, const wxString& name);

// Announced as a picture the program draws itself: a canvas on GTK's bus, a graphic in MSAA.
void SetAccessibleRoleCanvas(wxWindow* window);

// What the window shows, in words; listeners are told each time it changes.
void SetAccessibleDescription(wxWindow* window, const wxString& description);
