// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ORLITH_UNDER_ASAN is defined when AddressSanitizer instruments the build: its shadow memory
// needs more address space than any limit a test sets leaves, so such tests skip.
#if defined(__SANITIZE_ADDRESS__)
#define ORLITH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORLITH_UNDER_ASAN 1
#endif
#endif
