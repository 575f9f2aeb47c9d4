#include "data/DataContainerBase.h"

#include "framework/io/ZipUtil.h"
#include "platform/files/Files.h"
#include "runtime/storage/Folders.h"

namespace lark {

DataContainerBase::DataContainerBase(bool bCompression, std::string fileName)
    : compression(bCompression), FileName(std::move(fileName)) {}

void DataContainerBase::SaveDataToTextFile() {
    const auto path = rt::Folders::Current().persistent / FileName;
    const std::string text = platform::json::Write(*this);
    const platform::Status saved = compression
                                       ? ZipUtil::CompressBytesToFile(text, path, /*blockSize=*/1)
                                       : platform::WriteFileWhole(path, text);
    if (!saved) myLog().LogError("Cannot save {0}: {1}", FileName, saved.error());
}

}  // namespace lark
