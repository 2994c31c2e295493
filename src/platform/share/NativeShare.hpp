#pragma once
// Sharing a link with a text, as the phone's share sheet would. On a desktop the
// text and link go to the clipboard; without a window (headless) there is nowhere
// to put them, so only the log line is written.
#include <string>

namespace gr {

class NativeShare {
public:
    // True when something was shared (a headless run counts its log line as shared).
    static bool share(const std::string& link, const std::string& text = {});
    // What a share puts on the clipboard: the text, then the link.
    static std::string message(const std::string& link, const std::string& text);
};

}  // namespace gr
