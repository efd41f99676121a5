/*
 * Carries input from the page into the runtime's frame loop, and text-field and clipboard requests
 * back out to the page. Text from the hidden input enters through tolka_text_event, waits in a
 * queue and reaches the focused field in the next pumpEvents. Visibility changes skip that queue
 * and act on the application at once, but only after a first pumpEvents has recorded which
 * application to tell. Both callbacks find the backend through one shared pointer, which the
 * constructor sets.
 */
#include "runtime/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "runtime/app/Application.h"
#include "runtime/ui/TextInput.h"

namespace rt {
namespace {

// Null while no backend exists; the callbacks below then drop their events.
WebBackend* page = nullptr;

// clang-format off
// The hidden input sits over the field's place on the canvas, so the IME's candidates and the
// on-screen keyboard appear there; the text the player types never shows in it.
EM_JS(void, showTextElement, (float left, float top, float width, float height), {
    let input = document.getElementById('tolka-text');
    if (!input) {
        input = document.createElement('input');
        input.id = 'tolka-text';
        input.type = 'text';
        input.autocomplete = 'off';
        input.setAttribute('autocapitalize', 'off');
        input.spellcheck = false;
        // Fixed positioning is relative to the browser viewport, as are the getBoundingClientRect
        // values that left and top are computed from below.
        Object.assign(input.style, {position: 'fixed', opacity: '0', border: '0', padding: '0',
                                    fontSize: '16px', background: 'transparent', color: 'transparent'});
        document.body.appendChild(input);
        // The kind numbers follow the order of WebBackend::TextEvent: 0 commit, 1 compose, 2 key,
        // 3 enter. The buffer lives only for the call, which is enough because queueText takes its
        // text as a std::string copy.
        const send = (kind, text) => {
            const bytes = lengthBytesUTF8(text) + 1;
            const at = _malloc(bytes);
            stringToUTF8(text, at, bytes);
            _tolka_text_event(kind, at);
            _free(at);
        };
        // While this is set, the input and keydown handlers stay silent, so keys that steer the
        // IME, such as Enter on a candidate, do not act on the field as well.
        let composing = false;
        input.addEventListener('compositionstart', () => { composing = true; });
        input.addEventListener('compositionupdate', (e) => send(1, e.data || ''));
        // The empty composition goes out before the final text, so the field drops the provisional
        // text before the commit arrives. A cancelled composition has no data and commits nothing.
        input.addEventListener('compositionend', (e) => {
            composing = false;
            send(1, '');
            if (e.data) send(0, e.data);
            input.value = '';
        });
        // The element is emptied after every event, so its value is just the newly typed text and
        // not the whole field.
        input.addEventListener('input', (e) => {
            if (composing || e.isComposing) return;
            if (input.value) send(0, input.value);
            input.value = '';
        });
        // The names on the right are those pumpEvents passes to TextInput::editKeyNamed, except
        // Escape, which it handles itself.
        const keys = {Backspace: 'Backspace', Delete: 'Delete', ArrowLeft: 'Left',
                      ArrowRight: 'Right', Home: 'Home', End: 'End', Escape: 'Escape'};
        input.addEventListener('keydown', (e) => {
            if (composing || e.isComposing) return;
            if (e.key === 'Enter') { send(3, ''); e.preventDefault(); return; }
            if (keys[e.key]) { send(2, keys[e.key]); e.preventDefault(); }
        });
    }
    const canvas = Module.canvas.getBoundingClientRect();
    const scale = Math.min(canvas.width / 480, canvas.height / 800);
    const x = canvas.left + (canvas.width - 480 * scale) / 2;
    const y = canvas.top + (canvas.height - 800 * scale) / 2;
    Object.assign(input.style, {left: (x + left * scale) + 'px', top: (y + top * scale) + 'px',
                                width: (width * scale) + 'px', height: (height * scale) + 'px',
                                display: 'block'});
    input.value = '';
    input.focus();
});

EM_JS(void, hideTextElement, (), {
    const input = document.getElementById('tolka-text');
    if (!input) return;
    input.blur();
    input.style.display = 'none';
    Module.canvas.focus();
});

EM_JS(void, writeClipboard, (const char* text), {
    const value = UTF8ToString(text);
    if (navigator.clipboard) navigator.clipboard.writeText(value).catch(() => {});
});

// The result is allocated with malloc and belongs to the caller, who must free it.
EM_JS(char*, pageLanguage, (), {
    const language = navigator.language || '';
    const bytes = lengthBytesUTF8(language) + 1;
    const at = _malloc(bytes);
    stringToUTF8(language, at, bytes);
    return at;
});
// clang-format on

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (page) page->visibilityChanged(event->hidden);
    return EM_FALSE;
}

}  // namespace

// The kind is cast unchecked, so the numbers sent by the script and the order of TextEvent must
// change together.
extern "C" EMSCRIPTEN_KEEPALIVE void tolka_text_event(int kind, const char* text) {
    if (page) page->queueText(static_cast<WebBackend::TextEvent>(kind), text);
}

WebBackend::WebBackend(const AppConfig& config) : SdlBackend(config) {
    page = this;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

WebBackend::~WebBackend() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (page == this) page = nullptr;
}

WebBackend* WebBackend::current() {
    return page;
}

void WebBackend::pumpEvents(Application& app) {
    app_ = &app;
    SdlBackend::pumpEvents(app);
    while (!text_.empty()) {
        Queued next = std::move(text_.front());
        text_.pop_front();
        // Looked up again for each event, so when one event moves the focus, the next goes to the
        // newly focused field.
        TextInput* input = app.runtime().textFocus().focused();
        // Tested before the focus check, so Escape works with no field focused; other events are
        // then dropped.
        if (next.kind == TextEvent::Key && next.text == "Escape") {
            app.pressKey("Escape");
        } else if (!input) {
            continue;
        } else if (next.kind == TextEvent::Commit) {
            input->commitText(next.text);
        } else if (next.kind == TextEvent::Compose) {
            input->setComposition(next.text);
        } else if (next.kind == TextEvent::Enter) {
            input->enter();
        } else if (auto key = TextInput::editKeyNamed(next.text)) {
            input->edit(*key);
        }
    }
}

void WebBackend::queueText(TextEvent kind, std::string text) {
    text_.push_back({kind, std::move(text)});
}

void WebBackend::visibilityChanged(bool hidden) {
    if (!app_) return;
    if (hidden)
        app_->deactivate();
    else
        app_->activate();
}

// The area is in stage points; the script applies the letterboxed 480 x 800 mapping. On a 960 x
// 800 canvas the scale is 1 and the side margin 240, so x = 20 lands 260 pixels from the canvas's
// left edge.
void WebBackend::startTextInput(const Rect& stageArea) {
    showTextElement(stageArea.x, stageArea.y, stageArea.width, stageArea.height);
}

void WebBackend::stopTextInput() {
    hideTextElement();
}

// The browser writes its clipboard asynchronously and a refusal is swallowed, so the result is
// true either way. The copy kept here is what clipboardText returns; text copied elsewhere does
// not show up in it.
bool WebBackend::setClipboardText(const std::string& utf8) {
    copied_ = utf8;
    writeClipboard(utf8.c_str());
    return true;
}

std::string WebBackend::preferredLocale() const {
    char* language = pageLanguage();
    std::string locale = language;
    free(language);
    return locale;
}

}  // namespace rt
