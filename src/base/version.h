/*
 * Exposes the NEMBRASKY_VERSION macro, which must be defined beforehand, as a constant.
 */
#pragma once
namespace nb {
inline constexpr const char* kVersion = NEMBRASKY_VERSION;
}
