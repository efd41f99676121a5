// The chooser of a Gallery in a page: the browser's file input. The chosen file's bytes arrive from the page's
// change event; poll() decodes them and hands the picture over on the game thread.
#include <emscripten.h>

#include <string>

#include "runtime/system/Gallery.h"

namespace rt {
namespace {

// The outcome of the open chooser: waiting, a picture's bytes, or cancelled.
enum class Pick { None, Waiting, Chosen, Cancelled };
Pick pickState = Pick::None;
std::string pickedBytes;

// clang-format off
EM_JS(void, openFileInput, (), {
    let input = document.getElementById('tolka-picture');
    if (!input) {
        input = document.createElement('input');
        input.type = 'file';
        input.accept = 'image/png,image/jpeg,image/gif,image/bmp';
        input.id = 'tolka-picture';
        input.style.display = 'none';
        document.body.appendChild(input);
        input.addEventListener('change', () => {
            const file = input.files && input.files[0];
            input.value = '';
            if (!file) { Module._tolka_gallery_cancelled(); return; }
            file.arrayBuffer().then((buffer) => {
                const bytes = new Uint8Array(buffer);
                const at = Module._malloc(bytes.length);
                HEAPU8.set(bytes, at);
                Module._tolka_gallery_chosen(at, bytes.length);
                Module._free(at);
            }, () => Module._tolka_gallery_cancelled());
        });
        input.addEventListener('cancel', () => Module._tolka_gallery_cancelled());
    }
    input.click();
});
// clang-format on

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tolka_gallery_chosen(const char* bytes, int length) {
    if (pickState != Pick::Waiting) return;
    pickedBytes.assign(bytes, static_cast<std::size_t>(length));
    pickState = Pick::Chosen;
}
EMSCRIPTEN_KEEPALIVE void tolka_gallery_cancelled() {
    if (pickState == Pick::Waiting) pickState = Pick::Cancelled;
}
}

Gallery::Gallery(const Backend& platform) : platform_(platform), chooser_{"file input"} {}

bool Gallery::pick(Done done) {
    if (pickState == Pick::Waiting || done_) return false;
    done_ = std::move(done);
    pickState = Pick::Waiting;
    openFileInput();
    return true;
}

void Gallery::poll() {
    if (pickState != Pick::Chosen && pickState != Pick::Cancelled) return;
    std::optional<Bitmap> picture;
    if (pickState == Pick::Chosen) picture = decode(pickedBytes);
    pickState = Pick::None;
    pickedBytes.clear();
    // Moved out first: the handler may start the next pick.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(picture));
}

}  // namespace rt
