#pragma once
// One-time set-up of the image metadata library. Every reader of EXIF or
// embedded previews calls initialize() before its first use: without it,
// CR3 and HEIC files (ISO base media containers) silently give no metadata.
namespace ImageMetadata {

// Idempotent and thread-safe; cheap after the first call.
void initialize();

} // namespace ImageMetadata
