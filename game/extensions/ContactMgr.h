#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class ExtensionContext;
class ExtensionRegistry;
}  // namespace rt

namespace tolka {

// One entry of the phone's address book.
struct ContactRecord {
    std::string phones;         // the number or numbers, in any notation
    std::string compositename;  // display name
};

// The device-services extension: contacts, the own phone number, the share sheet and the screen
// height in density-independent pixels. Without a context every call answers empty.
class ContactMgr {
  public:
    static constexpr const char* EXTENSION_ID = "com.zad.ContactMgr";

    static ContactMgr& getInstance();

    ContactMgr(const ContactMgr&) = delete;
    ContactMgr& operator=(const ContactMgr&) = delete;
    ~ContactMgr();

    std::vector<ContactRecord> getContactsSimple();
    std::string getMyPhoneNumber();
    // Opens the share chooser with these texts; the answer is ignored by callers.
    std::string shareTxt(const std::string& title, const std::string& subject,
                         const std::string& content);
    // Screen height in density-independent pixels; 0 when unknown.
    int getDp();

    // True when the extension exists on this platform.
    bool hasContext() { return connect(); }

  private:
    ContactMgr();
    // Makes the context if there is none yet; false when the platform has no extension.
    bool connect();

    std::unique_ptr<rt::ExtensionContext> _context;
    std::uint64_t _generation = 0;  // the registry's generation _context was made under
    bool _reported = false;
};

}  // namespace tolka
