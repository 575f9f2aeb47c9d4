/*
 * Keeps the set of warnings already written, and logs a line only when inserting it shows that it
 * is new.
 */
#include "runtime/render/WarnOnce.h"

#include <set>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/core/Static.h"

namespace rt {

void WarnOnce(std::string_view what, std::string_view name) {
    static auto& written = Static<std::set<std::string>>();
    const auto [line, isNew] = written.insert(Format("Unknown {0}: {1}", what, name));
    if (isNew) WriteLog(LogType::Warning, *line);
}

}  // namespace rt
