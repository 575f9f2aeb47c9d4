/*
 * Writes a container to its file and offers the range check that Validate can use. Saving turns
 * the mapped fields into JSON, which goes out through ZipUtil or as plain text, as `compression`
 * says.
 */
#include "data/DataContainerBase.h"

#include <utility>

#include "framework/io/ZipUtil.h"
#include "platform/files/Files.h"
#include "runtime/storage/Folders.h"

namespace lark {

DataContainerBase::DataContainerBase(bool bCompression, std::string fileName)
    : compression(bCompression), FileName(std::move(fileName)) {}

void DataContainerBase::SaveDataToTextFile() {
    if (isSaveBlocked) {
        // The exchange sets the flag and returns its old value, so only the first blocked save
        // logs the line.
        if (!std::exchange(saveBlockReported_, true))
            myLog().LogError("{0} is not saved in this run: its file could not be read", FileName);
        return;
    }
    const auto path = rt::Folders::Current().persistent / FileName;
    const std::string text = platform::json::Write(*this);
    const platform::Status saved = compression
                                       ? ZipUtil::CompressBytesToFile(text, path, /*blockSize=*/1)
                                       : platform::WriteFileWhole(path, text);
    if (!saved) myLog().LogError("Cannot save {0}: {1}", FileName, saved.error());
}

platform::Status InRange(std::string_view name, std::int64_t value, std::int64_t least,
                         std::int64_t most) {
    // Both ends are allowed: with a least of 0, a cash of 0 passes and -1 fails with "cash -1 is
    // out of range".
    if (value >= least && value <= most) return platform::kOk;
    return platform::Failure{rt::Format("{0} {1} is out of range", name, value)};
}

}  // namespace lark
