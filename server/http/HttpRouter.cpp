/*
 * Keeps two tables, each from path to method to route, and looks requests up in them. A match
 * points at the handler inside its table, so that route must stay in place while the match is
 * used.
 */
#include "server/http/HttpRouter.h"

namespace tolka::server {

void HttpRouter::add(const std::string& method, const std::string& path,
                     HttpDeferredHandler handler, bool quick) {
    // Adding the same method and path again replaces the earlier route.
    exact_[path][method] = {std::move(handler), quick};
}

void HttpRouter::addPrefix(const std::string& method, const std::string& prefix,
                           HttpDeferredHandler handler) {
    prefixes_[prefix][method] = {std::move(handler), false};
}

void HttpRouter::addAllowed(const Methods& methods, std::string& allow) {
    for (const auto& [name, route] : methods) {
        // Several prefixes of one path may share a method, which is then listed once.
        if (allow.find(name) != std::string::npos) continue;
        if (!allow.empty()) allow += ", ";
        allow += name;
    }
}

HttpRouter::Match HttpRouter::find(const std::string& method, const std::string& path) const {
    const std::string& wanted = method == "HEAD" ? std::string("GET") : method;
    Match match;
    if (auto it = exact_.find(path); it != exact_.end()) {
        if (auto route = it->second.find(wanted); route != it->second.end()) {
            match.handler = &route->second.handler;
            match.quick = route->second.quick;
            return match;
        }
        // A known exact path with the wrong method ends here; prefixes are not tried, even if one
        // serves the method.
        match.status = 405;
        addAllowed(it->second, match.allow);
        return match;
    }
    // Longer prefixes sort after their own beginnings, so walking backwards meets them first.
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it) {
        // A path shorter than the prefix compares unequal and is passed over.
        if (path.compare(0, it->first.size(), it->first) != 0) continue;
        if (auto route = it->second.find(wanted); route != it->second.end()) {
            match.handler = &route->second.handler;
            // A longer prefix may have left a 405 behind: with POST on /a/b/ and GET on /a/, GET
            // /a/b/c gets here after one.
            match.status = 200;
            match.allow.clear();
            return match;
        }
        match.status = 405;
        addAllowed(it->second, match.allow);
    }
    return match;
}

}  // namespace tolka::server
