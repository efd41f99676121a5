#pragma once

namespace rt {
class HeadlessRunner;
}

namespace tolka {

class Main;

// Script control of the stand-in ad network: "ads ready|none" (interstitials and banners),
// "videos ready|none"; and the "ads" dump section: the interstitial probability, the ad-free
// flag, the interstitials shown so far, which ad covers the screen, the ad-free button.
void registerAdCommands(rt::HeadlessRunner& runner, Main& main);

}  // namespace tolka
