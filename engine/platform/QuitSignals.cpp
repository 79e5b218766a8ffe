/*
 * A handler stores the signal's number in one flag, which Take() reads and clears from ordinary
 * code; Install() and Restore() swap that handler in and out.
 */
#include "engine/platform/QuitSignals.h"

#include <signal.h>

namespace engine {
namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int SignalCount = sizeof Signals / sizeof Signals[0];

volatile sig_atomic_t received = 0;
struct sigaction before[SignalCount];
bool installed = false;

void Receive(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
  received = 0;
  struct sigaction action = {};
  action.sa_handler = Receive;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep a flush in progress going; the reset lets a second signal through.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  // Only the first Install() saves the previous handlers; a repeated one could otherwise record
  // Receive itself as what Restore() puts back.
  for (int i = 0; i < SignalCount; ++i) ::sigaction(Signals[i], &action, installed ? nullptr : &before[i]);
  installed = true;
}

void QuitSignals::Restore() {
  if (!installed) return;
  for (int i = 0; i < SignalCount; ++i) ::sigaction(Signals[i], &before[i], nullptr);
  installed = false;
}

int QuitSignals::Take() {
  int signal = received;
  received = 0;
  return signal;
}

}  // namespace engine
