// A save is all or nothing, even when the program is told to end in the middle of one.
#pragma once

// From now on SIGTERM, SIGINT and SIGHUP end the program as they would by default, but one that
// arrives during a save waits until the save is over: a save is all or nothing and leaves no
// temporary behind. Process-wide, so that it holds whichever thread takes the signal; call it at
// start-up. A signal the program was started ignoring stays ignored. Nothing on Windows.
void HoldEndingSignalsDuringSaves();

// While alive, an ending signal waits; one that came meanwhile acts when it goes.
class EndingSignalsHeld
{
public:
    EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld();
};
