#pragma once

namespace rt {
class HeadlessRunner;
}

namespace tolka {

// Adds the shell's part of the headless dump: "sounds", every sound started since the previous
// dump as bank tags ("c2" common, "s9" general, "m1" music, "j0" jingle, "b0" purchase).
void registerShellCommands(rt::HeadlessRunner& runner);

}  // namespace tolka
