/*
 * Serves the terms of service and the privacy policy from text compiled into the program. Each
 * public function passes its own document and page name to termsPage, which wraps the Korean and
 * English texts in sections and lets the LANG query decide which are sent. A recognised language
 * gives that section alone, and anything else gives both with links to choose one. The texts are
 * HTML already and pass through htmlPage unescaped, so the request affects the choice of text but
 * none of its content.
 */
#include "server/web/TermsPages.h"

#include "server/web/Html.h"

namespace tolka::server {
namespace {

// One document in both languages. The bodies are HTML fragments inserted as they are, so a literal
// "&" or "<" in them must be written as an entity. The titles are used twice, raw in the heading
// and escaped by htmlPage in the title element, so they work in both places only while they
// contain no HTML special characters.
struct Terms {
    const char* titleKo;
    const char* titleEn;
    const char* bodyKo;
    const char* bodyEn;
};

// Both bodies carry the same nine numbered sections, so an edit to one language needs its
// counterpart in the other, including the effective date at the top. The raw string ends at the
// first closing parenthesis directly followed by a double quote. Text such as ("Team") is fine
// because there the quote comes before the parenthesis, but the reverse order would cut the
// document short and break the build.
constexpr Terms kService = {"Tolka 이용약관", "Tolka Terms of Service",
                            R"(<p class="muted">시행일: 2026년 12월 23일</p>
<h2>1. 목적</h2>
<p>이 약관은 Tolka 팀(이하 "팀")이 제공하는 모바일 퍼즐 게임 Tolka(이하 "게임")를 이용하는 조건을 정합니다. 게임을 시작하면 이 약관에 동의한 것으로 봅니다.</p>
<h2>2. 계정</h2>
<p>게임을 처음 시작하면 고객번호가 발급되고 닉네임을 정합니다. 계정은 본인만 이용할 수 있으며 다른 사람에게 팔거나 빌려줄 수 없습니다. 앱을 지우거나 기기를 바꾸면 기록을 되찾지 못할 수 있습니다.</p>
<h2>3. 게임 재화와 아이템</h2>
<p>골드, 루비, 딸기와 아이템, 캐릭터는 게임 안에서만 쓸 수 있는 사용권이며 현금으로 바꾸거나 다른 계정으로 옮길 수 없습니다. 유료로 구매한 루비는 관계 법령과 앱 마켓의 환불 정책에 따라 구매 후 7일 안에 청약철회를 할 수 있으나, 이미 사용한 부분은 제외됩니다.</p>
<h2>4. 광고</h2>
<p>게임은 무료이며 광고 수익으로 운영됩니다. 광고는 광고 파트너가 보여 주며, 광고의 내용과 광고가 연결하는 외부 서비스는 해당 광고주의 책임입니다. 오퍼월 보상은 광고주가 참여를 확인한 뒤 지급됩니다.</p>
<h2>5. 친구 기능</h2>
<p>연락처의 전화번호로 게임을 하는 친구를 찾고, 친구에게 딸기를 선물하거나 초대 메시지를 보낼 수 있습니다. 원하지 않는 사람에게 초대 메시지를 반복해서 보내지 마세요.</p>
<h2>6. 금지 행위</h2>
<p>프로그램 변조, 오류 악용, 자동화 프로그램 사용, 다른 사람의 계정 사용, 불쾌하거나 남을 사칭하는 닉네임은 금지됩니다. 이를 어기면 기록을 되돌리거나 이용을 제한할 수 있습니다.</p>
<h2>7. 서비스의 변경과 종료</h2>
<p>팀은 게임의 내용을 바꾸거나 서비스를 종료할 수 있습니다. 서비스를 종료할 때는 30일 전에 게임 안에서 알립니다.</p>
<h2>8. 책임의 한계</h2>
<p>천재지변, 통신 장애처럼 팀이 막을 수 없는 사유로 생긴 손해에 대해서는 책임을 지지 않습니다.</p>
<h2>9. 문의</h2>
<p>궁금한 점은 게임 설정 화면의 게시판으로 문의해 주세요.</p>
)",
                            R"(<p class="muted">Effective 23 December 2026</p>
<h2>1. Purpose</h2>
<p>These terms set the conditions for playing Tolka (the "Game"), a mobile puzzle game provided by the Tolka team (the "Team"). By starting the Game you accept these terms.</p>
<h2>2. Your account</h2>
<p>When you first start the Game you receive a customer number and choose a nickname. The account is for you alone; you may not sell or lend it. If you delete the app or change your device, your progress may not be recoverable.</p>
<h2>3. Virtual currencies and items</h2>
<p>Gold, rubies, strawberries, items and characters are a licence to use them inside the Game. They have no cash value and cannot be exchanged or moved to another account. Rubies bought with money may be cancelled within 7 days of purchase under applicable law and the app store's refund policy, except for the part already used.</p>
<h2>4. Advertising</h2>
<p>The Game is free and paid for by advertising. Ads are shown by our advertising partners; the advertisers are responsible for their ads and for the services they link to. Offerwall rewards are granted once the advertiser confirms your participation.</p>
<h2>5. Friends</h2>
<p>You can find friends who play the Game through the phone numbers in your contacts, send them strawberries and invite others. Please do not send repeated invitations to people who do not want them.</p>
<h2>6. Fair play</h2>
<p>Modifying the app, exploiting bugs, using bots, using someone else's account and offensive or impersonating nicknames are not allowed. If you break these rules we may roll back your progress or restrict your access.</p>
<h2>7. Changes and ending the service</h2>
<p>The Team may change the Game or end the service. We will announce the end of the service in the Game at least 30 days in advance.</p>
<h2>8. Limitation of liability</h2>
<p>The Team is not liable for losses caused by events outside its control, such as natural disasters or network outages.</p>
<h2>9. Contact</h2>
<p>Please send questions through the board in the Game's settings.</p>
)"};

// Built like the service terms, with nine matching sections and the same five list items in each
// language. The text describes which data is kept, who sees it and for how long, so a change to
// what the server stores or shows may need a change in both languages here.
constexpr Terms kPrivacy = {"Tolka 개인정보 처리방침", "Tolka Privacy Policy",
                            R"(<p class="muted">시행일: 2026년 12월 23일</p>
<h2>1. 수집하는 정보</h2>
<ul>
<li>고객번호, 닉네임, 기기 식별자</li>
<li>직접 올린 프로필 사진</li>
<li>게임 기록: 레벨, 점수, 재화와 아이템의 획득 및 사용 내역, 구매 내역</li>
<li>친구 찾기를 위한 전화번호(연락처의 번호는 친구를 찾는 데에만 씁니다)</li>
<li>푸시 알림 등록 ID, 접속 기록(IP 주소, 접속 시각)</li>
</ul>
<h2>2. 이용 목적</h2>
<p>계정 유지, 게임 진행과 기록 저장, 랭킹과 친구 기능, 재화 거래의 기록과 확인, 부정 이용 방지, 공지와 푸시 알림에 씁니다.</p>
<h2>3. 다른 이용자에게 보이는 정보</h2>
<p>닉네임, 프로필 사진, 점수는 랭킹과 친구 목록, 우편함에서 다른 이용자에게 보입니다.</p>
<h2>4. 제3자 제공</h2>
<p>광고 파트너는 광고를 보여 주기 위해 기기의 광고 식별자 등을 각자의 방침에 따라 처리합니다. 결제는 앱 마켓이 처리하며 팀은 카드 정보를 받지 않습니다. 법령에 따른 요청이 있는 경우 외에는 개인정보를 팔거나 다른 곳에 넘기지 않습니다.</p>
<h2>5. 보관 기간과 파기</h2>
<p>게임을 이용하는 동안 보관하고, 삭제를 요청하거나 서비스가 끝나면 지체 없이 파기합니다. 다만 구매 기록은 전자상거래 관련 법령에 따라 5년 동안 보관합니다.</p>
<h2>6. 이용자의 권리</h2>
<p>자신의 정보를 열람, 정정, 삭제하도록 요청할 수 있습니다. 푸시 알림은 설정 화면에서 언제든지 끌 수 있습니다.</p>
<h2>7. 아동의 개인정보</h2>
<p>만 14세 미만의 아동은 보호자의 동의를 받은 뒤 이용해 주세요.</p>
<h2>8. 안전 조치</h2>
<p>꼭 필요한 정보만 보관하고, 정보에 접근할 수 있는 사람을 최소한으로 제한합니다.</p>
<h2>9. 문의</h2>
<p>개인정보에 관한 문의와 요청은 게임 설정 화면의 게시판으로 보내 주세요.</p>
)",
                            R"(<p class="muted">Effective 23 December 2026</p>
<h2>1. What we collect</h2>
<ul>
<li>Your customer number, nickname and device identifier</li>
<li>A profile picture, if you upload one</li>
<li>Your game record: level, scores, currencies and items earned and spent, purchases</li>
<li>Phone numbers for finding friends (numbers from your contacts are used only to find friends)</li>
<li>Your push registration id and access records (IP address, time)</li>
</ul>
<h2>2. Why we use it</h2>
<p>To keep your account, run and save your games, provide rankings and friends, record and check currency transactions, prevent cheating, and send notices and push notifications.</p>
<h2>3. What other players see</h2>
<p>Your nickname, profile picture and scores are shown to other players in rankings, friend lists and the mailbox.</p>
<h2>4. Sharing</h2>
<p>Our advertising partners process your device's advertising identifier and similar data under their own policies in order to show ads. Payments are handled by the app store; we never receive card details. We do not sell or hand over personal data except where the law requires it.</p>
<h2>5. Retention and deletion</h2>
<p>We keep your data while you play and delete it without delay when you ask us to or when the service ends. Purchase records are kept for 5 years as e-commerce law requires.</p>
<h2>6. Your rights</h2>
<p>You may ask to see, correct or delete your data. You can turn push notifications off at any time in the settings.</p>
<h2>7. Children</h2>
<p>Children under 14 should play only with a parent's or guardian's consent.</p>
<h2>8. Security</h2>
<p>We keep only the data we need and limit who can access it.</p>
<h2>9. Contact</h2>
<p>Please send privacy questions and requests through the board in the Game's settings.</p>
)"};

// Shared by both documents. The path is the page's own file name and is used only for the language
// links.
HttpResponse termsPage(const HttpRequest& request, const Terms& terms, const char* path) {
    // Uses requestedLanguage rather than pageLanguage, so the browser's preferred language is not
    // consulted. A reader who has not asked for a language through LANG gets both texts instead of
    // a guess.
    const auto only = requestedLanguage(request);
    // Each section carries its own lang attribute, which keeps the English part correctly marked
    // even when the page as a whole is declared Korean.
    const std::string korean = std::string("<section lang=\"ko\">\n<h1>") + terms.titleKo +
                               "</h1>\n" + terms.bodyKo + "</section>\n";
    const std::string english = std::string("<section lang=\"en\">\n<h1>") + terms.titleEn +
                                "</h1>\n" + terms.bodyEn + "</section>\n";
    // An empty optional compares unequal to either language, so it is dereferenced only when it
    // holds a value. LANG=ko returns here with the Korean title and section and no links.
    if (only == PageLanguage::Korean) return htmlPage(*only, terms.titleKo, korean);
    if (only == PageLanguage::English) return htmlPage(*only, terms.titleEn, english);
    // The links are relative, so the browser resolves them against the directory of the current
    // address: from a page in some folder, "terms1.html?LANG=en" stays in that folder. This works
    // only while the page is served under the file name passed in.
    const std::string nav = std::string("<nav><a href=\"") + path +
                            "?LANG=ko\">한국어</a><a href=\"" + path +
                            "?LANG=en\">English</a></nav>\n";
    // Reached with no LANG or an unrecognised one such as "fr". Korean comes first and supplies
    // the page title and language, with English below the rule.
    return htmlPage(PageLanguage::Korean, terms.titleKo, nav + korean + "<hr>\n" + english);
}

}  // namespace

HttpResponse termsOfServicePage(const HttpRequest& request) {
    // The name must match the address this page is served under, or its language links lead
    // elsewhere.
    return termsPage(request, kService, "terms1.html");
}

HttpResponse privacyPolicyPage(const HttpRequest& request) {
    // Has its own page name, so choosing a language here stays on the privacy policy and does not
    // open the service terms.
    return termsPage(request, kPrivacy, "terms2.html");
}

}  // namespace tolka::server
