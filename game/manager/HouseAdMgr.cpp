/*
 * Turns the house-ad list into a weighted, shuffled row of tickets and shows the banner of the
 * ticket at _index. init() runs the set-up once and calls show(), which takes the picture from
 * storage or fetches it; both ways end in showPicture(), which starts the timer. The timer's tick
 * calls hide(), which moves _index on for the next show(). The install prompt always speaks of the
 * first ticket, whatever _index has become. Until release() hands the instance to an owner,
 * g_unowned keeps it alive.
 */
#include "game/manager/HouseAdMgr.h"

#include <stdexcept>

#include "game/Main.h"
#include "game/manager/HouseClickLog.h"
#include "game/net/ConnectMgr.h"
#include "game/util/ZadUtil.h"
#include "runtime/anim/Timer.h"
#include "runtime/app/Application.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/json/JsonRead.h"
#include "runtime/net/HttpLoader.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/ImageCodec.h"
#include "runtime/textures/Texture.h"
#include "runtime/textures/TextureSource.h"
#include "runtime/ui/AlertDialog.h"

namespace tolka {

namespace {

HouseAdMgr* g_instance = nullptr;
std::unique_ptr<HouseAdMgr> g_unowned;

// A weight of more than this is an operator's typo, not a thousand tickets per unit of memory.
constexpr int MAX_SCORE = 1000;

}  // namespace

HouseAdMgr& HouseAdMgr::getInstance() {
    // The constructor sets g_instance itself, so it is valid as soon as reset() returns.
    if (!g_instance) g_unowned.reset(new HouseAdMgr());
    return *g_instance;
}

std::unique_ptr<HouseAdMgr> HouseAdMgr::release() {
    getInstance();
    // Throws when the instance has already been handed over, or was constructed directly and so
    // never lay in g_unowned.
    if (!g_unowned) throw std::logic_error("인스턴스 생성 오류");
    return std::move(g_unowned);
}

HouseAdMgr* HouseAdMgr::current() {
    return g_instance;
}

HouseAdMgr::HouseAdMgr() {
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
    setName("HouseAdMgr");
    setVisible(false);
}

HouseAdMgr::~HouseAdMgr() {
    if (g_instance == this) g_instance = nullptr;
}

std::vector<HouseAdMgr::Ticket> HouseAdMgr::ticketsOf(const nlohmann::json& list,
                                                      const std::string& ownId, bool korean) {
    std::vector<Ticket> tickets;
    if (!list.is_array()) return tickets;
    // A game's share of the tickets is its chance of coming first after the shuffle: scores 3 and
    // 1 give four tickets, so the first game leads in three cases of four. A score of 0 or less
    // adds no ticket.
    for (const nlohmann::json& record : list) {
        const std::string code = rt::stringOf(record, "code");
        if (code == ownId) continue;
        const int score = std::min(rt::intOf(record, "score"), MAX_SCORE);
        const Ticket ticket{code, rt::stringOf(record, "url"), rt::stringOf(record, "img"),
                            rt::stringOf(record, korean ? "title" : "title_e")};
        for (int i = 0; i < score; ++i) tickets.push_back(ticket);
    }
    return tickets;
}

void HouseAdMgr::init(const nlohmann::json& list, const std::string& path, int timeSeconds,
                      double promptChance) {
    // One banner and at most one prompt a run.
    if (_initialised) return;
    _initialised = true;
    _tickets = ticketsOf(list, Main::GAME_ID, Main::LANG == "ko");
    _time = timeSeconds;
    _path = path;
    _index = 0;
    rt::Random& random = Main::runtime().random();
    ZadUtil::shuffle(_tickets, random);
    ZadUtil::shuffle(_tickets, random);
    _timer = std::make_unique<rt::Timer>(Main::runtime().scheduler(),
                                         static_cast<rt::Millis>(_time) * 1000);
    _timer->setOnTick([this] { hide(); });
    _loader = std::make_unique<rt::HttpLoader>(Main::runtime().http());
    show();
    // The default chance of 0 never prompts, since the random fraction is not below 0. The empty
    // check must stay first, because prompt() reads the front ticket.
    if (!_tickets.empty() && promptChance > random.next() && !Main::debug) prompt();
}

void HouseAdMgr::show() {
    if (_tickets.empty() || !_loader) return;
    const Ticket& ticket = _tickets[static_cast<std::size_t>(_index)];
    const std::string cacheName = CACHE_PREFIX + ticket.img;
    setVisible(true);
    rt::Storage& storage = Main::runtime().storage();
    // A stored picture ends the work here, without a request to the network.
    if (storage.exists(cacheName)) {
        const std::optional<std::string> bytes = storage.readBytes(cacheName);
        const std::optional<rt::Bitmap> picture =
            bytes ? rt::ImageCodec::decode(*bytes) : std::nullopt;
        if (picture && picture->valid()) showPicture(*picture, cacheName);
        return;
    }
    // cacheName is captured by value because the reply arrives after show() has returned.
    _loader->onComplete([this, cacheName](long status, const std::string& body) {
        onArrival(status, body, cacheName);
    });
    _loader->onIoError([](const std::string&) {});
    _loader->get(_path + ticket.img);
}

void HouseAdMgr::onArrival(long status, const std::string& body, const std::string& cacheName) {
    if (status != 200) return;
    const std::optional<rt::Bitmap> picture = rt::ImageCodec::decode(body);
    if (picture && picture->valid()) showPicture(*picture, cacheName);
}

void HouseAdMgr::showPicture(const rt::Bitmap& picture, const std::string& cacheName) {
    auto source = std::make_shared<rt::TextureSource>(picture.width, picture.height, picture.rgba);
    rt::TexturePtr texture = rt::Texture::whole(source, "HouseAd");
    // The Image is made once and reused; a later picture may have other dimensions, hence
    // readjustSize().
    if (!_banner) {
        _banner = add<rt::Image>(texture);
        _banner->setName("houseAdBanner");
    } else {
        _banner->setTexture(texture);
        _banner->readjustSize();
    }
    // hide() takes the listener off and sets the id to 0, so it is added again here; the check
    // prevents a second listener, which would open the link twice for one touch.
    if (!_touchListener) {
        _touchListener =
            _banner->on<rt::TouchEvent>(rt::TouchEvent::TOUCH, [this](rt::TouchEvent& event) {
                if (event.getTouch(_banner, rt::TouchPhase::Began)) onBannerTouch();
            });
    }
    // The display time counts from the moment the picture is up, so slow loading does not shorten
    // it.
    _timer->reset();
    _timer->start();
    rt::Storage& storage = Main::runtime().storage();
    if (!storage.exists(cacheName)) {
        // A picture name the storage refuses (a path) is simply not kept.
        if (const std::optional<std::string> png = rt::ImageCodec::encodePng(picture))
            (void)storage.writeBytes(cacheName, *png);
    }
}

void HouseAdMgr::onBannerTouch() {
    const Ticket& ticket = _tickets[static_cast<std::size_t>(_index)];
    // Only links containing "market" are logged, and they open unchanged. Other links get the
    // language appended, for example "?LANG=ko", which presumes a url without a query of its own.
    if (ticket.url.find("market") != std::string::npos) {
        HouseClickLog::send(ticket.code, "banner");
        ConnectMgr::getInstance().openLink(ticket.url);
    } else {
        ConnectMgr::getInstance().openLink(ticket.url + "?LANG=" + Main::LANG);
    }
}

// Also works before init() or with no tickets: the null checks cover the timer, loader and banner,
// and the empty check avoids a modulo by zero. Cancelling the loader keeps a late picture from
// appearing after the banner was hidden. With three tickets the index goes 0, 1, 2, then 0 again.
void HouseAdMgr::hide() {
    setVisible(false);
    if (_timer) _timer->reset();
    if (_banner && _touchListener) _banner->removeEventListener(_touchListener);
    _touchListener = 0;
    if (_loader) _loader->cancel();
    if (!_tickets.empty()) _index = (_index + 1) % static_cast<int>(_tickets.size());
}

bool HouseAdMgr::timerRunning() const {
    return _timer && _timer->running();
}

void HouseAdMgr::prompt() {
    const Ticket& first = _tickets.front();
    const bool korean = Main::LANG == "ko";
    // The buttons stand in opposite order in the two languages: yes is choice 0 in Korean and
    // choice 1 in English. Changing the labels means changing the test in the callback too.
    rt::AlertDialog::show(
        Main::current().application().stage(), first.title,
        korean ? "새로운 무료게임을 설치해 볼까요?" : "New free game ready. try it now?",
        korean ? "네" : "NO", korean ? "아니오" : "YES",
        [this, alive = std::weak_ptr<const bool>(aliveToken()), korean](int choice) {
            // The dialog can outlive this object, so the token is checked before install() touches
            // any member.
            if (!alive.expired() && choice == (korean ? 0 : 1)) install();
        });
}

void HouseAdMgr::install() {
    // Takes the front ticket rather than _index, because the prompt showed that title and the
    // banner may have moved on since.
    const Ticket& first = _tickets.front();
    HouseClickLog::send(first.code, "alert");
    ConnectMgr::getInstance().openLink(first.url);
}

}  // namespace tolka
