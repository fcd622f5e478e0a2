// The program's entry point: registers the application class with the toolkit.
#include "app/application.h"

IMPLEMENT_APP(wxTevunApp)
