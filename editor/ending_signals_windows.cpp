#include "editor/ending_signals.h"

// Windows ends a program by other means than these signals.
void HoldEndingSignalsDuringSaves() {}

EndingSignalsHeld::EndingSignalsHeld() = default;

EndingSignalsHeld::~EndingSignalsHeld() = default;
