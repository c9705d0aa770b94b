// A test's replacement behind one of the form layer's global seams, put back when the test's
// scope ends, so a check that fails halfway leaves the seam as the next test expects it.
#pragma once

#include "form/picture_control.h"
#include "form/runtime_error.h"

namespace testing_support {

// `set` installs a replacement and returns what was installed before.
template <typename Replacement, Replacement (*set)(Replacement)>
class ScopedSeam {
public:
    explicit ScopedSeam(Replacement replacement) : m_previous(set(replacement)) {}
    ~ScopedSeam() { set(m_previous); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

    // What the seam held before, for a replacement that hands some of its work on.
    Replacement previous() const { return m_previous; }

private:
    Replacement m_previous;
};

// Runtime errors reported to the test instead of the player.
using ScopedErrorReporter = ScopedSeam<form::RuntimeErrorReporter, &form::setRuntimeErrorReporter>;
// Compiled-in pictures decoded the test's way.
using ScopedPictureDecoder = ScopedSeam<form::PictureDecoder, &form::setPictureDecoder>;

} // namespace testing_support
