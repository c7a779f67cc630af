// Every message of the GIF unit, word for word: the texts of its errors, of the warnings
// it reports to OnGIFWarning and of its progress reports.
#pragma once

namespace zephlet::gif_msg {

// Reading the stream.
inline constexpr const char* kInvalidSignature = "Invalid GIF signature";
inline constexpr const char* kPrematureEnd = "Premature end of data";
inline constexpr const char* kUnknownBlockType = "Unknown GIF block type";
inline constexpr const char* kImageExceedsScreen = "Image exceeds Logical Screen size";
inline constexpr const char* kInvalidTrailer = "Invalid Image trailer";
inline constexpr const char* kInvalidData = "Invalid GIF data";
inline constexpr const char* kStreamWriteError = "Stream write error";
// Our own: frame writing belongs to the writing half of the unit, which is not built.
inline constexpr const char* kWriteNotSupported = "Writing image data is not supported";
// Our own: the frames would cost more than the read's budget (gif_limits.h).
inline constexpr const char* kOverReadBudget = "Image too large to read";

// Decoding the image data.
inline constexpr const char* kCircularTable = "Circular decoder table entry";
inline constexpr const char* kBitBufferUnderrun = "Decoder bit buffer under-run";
// Our own: image data whose minimum code size is 12 or more cannot be decoded.
inline constexpr const char* kInvalidCodeSize = "Invalid LZW code size";

// Colour tables.
inline constexpr const char* kInvalidColorIndex = "Invalid color index";
inline constexpr const char* kEmptyColorTable = "Color table is empty";
inline constexpr const char* kNoColorTable = "No global or local color table defined";

// Extension blocks and the object tree.
inline constexpr const char* kUnsupportedObject = "Object type not supported for operation";
inline constexpr const char* kUnknownExtension = "Unknown extension type";
inline constexpr const char* kUnsupportedAppBlockSize =
    "Unsupported Application Extension block size";
inline constexpr const char* kInvalidIntroducer = "Invalid extension introducer";
inline constexpr const char* kExtensionLabelMismatch =
    "Internal error: Extension Instance does not match Extension Label";

// Frame bitmaps.
inline constexpr const char* kUnsupportedPixelFormat = "Unsupported PixelFormat";
inline constexpr const char* kInvalidImageDimensions = "Invalid image dimensions";
inline constexpr const char* kDIBAllocationFailed = "Failed to allocate memory for GIF DIB";
inline constexpr const char* kNoDIB = "Image has no DIB";
inline constexpr const char* kScanLineOutOfRange = "Scan line index out of range";

// The clean-up.
inline constexpr const char* kInvalidReductionMethod = "Invalid reduction method";

// The platform errors the unit raises.
inline constexpr const char* kOutOfMemory = "Out of memory";
inline constexpr const char* kOutOfSystemResources = "Out of system resources";
inline constexpr const char* kOperationAborted = "Operation aborted";
// Followed by the index and a closing parenthesis.
inline constexpr const char* kListIndexOutOfBounds = "List index out of bounds (";

// Progress reports.
inline constexpr const char* kLoading = "Loading...";
inline constexpr const char* kCopying = "Copying...";
inline constexpr const char* kRendering = "Rendering...";
inline constexpr const char* kOptimizing = "Optimizing...";

}  // namespace zephlet::gif_msg
