/*
 * Builds an application's services on one backend and, once a frame, lets those with results to
 * deliver hand them over.
 */
#include "runtime/app/Runtime.h"

#include "runtime/app/AppConfig.h"
#include "runtime/app/Backend.h"

namespace rt {

// Members are initialised in the order the header declares them, so scheduler_ has to stay above
// clock_, and fonts_ above text_.
Runtime::Runtime(Backend& backend, const AppConfig& config)
    : backend_(backend),
      clock_(scheduler_),
      strict_(config.strict),
      random_(Random::entropySeed()),
      storage_(Storage::defaultDirectory()),
      audio_(backend.audio()),
      fonts_(strict_),
      text_(backend.fonts(), fonts_),
      clipboard_(backend),
      device_(backend),
      gallery_(backend),
      textFocus_(backend) {
    audio_.setStrict(config.strict);
}

Runtime::~Runtime() {
    scheduler_.clear();
}

void Runtime::poll() {
    http_.poll();
    extensions_.poll();
    gallery_.poll();
    audio_.poll();
}

}  // namespace rt
