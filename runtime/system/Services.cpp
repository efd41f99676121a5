/*
 * Polls four services one after another on the caller's thread, HTTP completions first and audio
 * last.
 */
#include "runtime/system/Services.h"

#include "runtime/audio/Audio.h"
#include "runtime/native/ExtensionRegistry.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/Gallery.h"

namespace rt {

void Services::poll() {
    HttpClient::shared().poll();
    ExtensionRegistry::poll();
    Gallery::shared().poll();
    Audio::shared().poll();
}

}  // namespace rt
