// The application object the tests and the benchmarks run in, and starting the toolkit for them.
#pragma once

#include "app/application.h"

// Its OnInit opens no window: each test builds what it needs, and the start-up test calls the
// real wxTevunApp::OnInit itself.
class wxTevunTestApp : public wxTevunApp
{
public:
    bool OnInit() override { return true; }
};

// Starts the toolkit on the display the environment names, with wxTevunTestApp as the
// application; false when there is no display. `programName` is the host's argv[0].
bool StartToolkit(char* programName);

// Ends what StartToolkit began; every window must be closed by then.
void StopToolkit();
