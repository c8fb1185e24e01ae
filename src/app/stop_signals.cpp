#include "app/stop_signals.hpp"

#include <atomic>
#include <csignal>

namespace quillmoor {
namespace {

std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch this");

void OnStopSignal(int number) {
  gReceived.store(number);
}

}  // namespace

void StopSignals::Catch() {
  // Installed before SDL starts, which then leaves handlers that are not the default alone.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Received() {
  return gReceived.load();
}

const char* StopSignals::Name(int number) {
  return number == SIGINT ? "SIGINT" : number == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace quillmoor
