// What the two halves of the file layer share and nobody else uses: the names
// of their temporary files and the reasons they give for files they refuse.
#pragma once

#include <string>

namespace rotab::platform::internal {

inline constexpr char kFolderReason[] = "フォルダーです";
inline constexpr char kNotARegularFileReason[] = "通常のファイルではありません";
inline constexpr char kTooLargeReason[] = "ファイルが大きすぎます (16 MiB まで)";

// A new name for a temporary file beside `path`: "<path>.~rotab-xxxxxx.tmp",
// six random lower-case letters or digits in place of the x's.
std::string TemporaryNameFor(const std::string& path);

// True when the bare file name `name` is one that TemporaryNameFor gives for a
// file whose name begins with `name_prefix`.
bool IsTemporaryName(const std::string& name, const std::string& name_prefix);

// Fills the two "%s" of a message in order; the first value may hold "%s"
// itself (a path may) without taking the second one's place.
std::string FormatPathAndReason(const std::string& pattern, const std::string& path,
                                const std::string& reason);

}  // namespace rotab::platform::internal
