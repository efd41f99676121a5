#include "game/ui/PopCharUse.h"

namespace tolka {

PopCharUse::PopCharUse() : PopPanel("슬롯 선택", "Choose a slot", [this] { close(); }) {
    setName("PopCharUse");
}

}  // namespace tolka
