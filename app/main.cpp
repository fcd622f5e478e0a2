// The program's entry point: registers the application class with the toolkit.
#include "app/application.h"
#include "editor/ending_signals.h"

wxIMPLEMENT_APP_NO_MAIN(wxTevunApp);

int main(int argc, char** argv)
{
    wxDISABLE_DEBUG_SUPPORT();
    KeepRawCommandLine({argv, argv + argc}); // before the toolkit converts the arguments for itself
    HoldEndingSignalsDuringSaves();          // before any thread is started
    return wxEntry(argc, argv);
}
