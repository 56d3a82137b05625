// The text of the error an action raises, for tests that compare messages.
#pragma once

#include <string>

#include "platform/error.h"

namespace rotab::testing {

// The message of the Error that `action` raises, or "" when it raises none.
template <typename Action>
std::string ErrorText(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

}  // namespace rotab::testing
