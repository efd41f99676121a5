#include "game/ui/PopCharDesc.h"

namespace tolka {

PopCharDesc::PopCharDesc() : PopPanel("캐릭터 정보", "Character", [this] { close(); }) {
    setName("PopCharDesc");
}

}  // namespace tolka
