#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/native/Extension.h"

namespace rt {
class ExtensionRegistry;
}

namespace tolka {

// The device-services extension on a desktop. Contacts and the own number come from the text file
// "contacts.txt" in the data directory, UTF-8, one entry a line:
//
//   # a comment
//   @me<TAB>010-1234-5678            the own phone number
//   Kim Minji<TAB>010-2222-3333      a contact: display name, a tab, the number(s)
//
// A missing file means no contacts and no number. The screen height and the share sheet are
// handed in by the application, which knows the window.
class DesktopContactExtension : public rt::Extension {
  public:
    static constexpr const char* CONTACTS_FILE = "contacts.txt";
    static constexpr const char* OWN_NUMBER_KEY = "@me";

    // Screen height in density-independent pixels.
    using DpSource = std::function<int()>;
    // Shows the share sheet's desktop equivalent for (title, subject, content).
    using ShareSink =
        std::function<void(const std::string&, const std::string&, const std::string&)>;

    DesktopContactExtension(std::filesystem::path dataDirectory, DpSource dp, ShareSink share);

    nlohmann::json call(const std::string& name, const nlohmann::json& args) override;

    // Registers the extension under its id in registry.
    static void install(rt::ExtensionRegistry& registry, std::filesystem::path dataDirectory,
                        DpSource dp, ShareSink share);

  private:
    nlohmann::json readContacts(bool ownNumber) const;

    std::filesystem::path _file;
    DpSource _dp;
    ShareSink _share;
};

}  // namespace tolka
