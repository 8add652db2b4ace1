#pragma once

// Brings every item of process-wide state of the code under test back to where the process
// started: the programs' state, the installed hooks and seams, the log's clock and debug window.
// The shared test main runs it before and after every test, so that tests pass in any order.
// Each test binary links the one definition that covers the libraries it tests.
void reiniciarProceso();
