#pragma once
// Sharing a link with a text, as the phone's share sheet would. On a desktop the
// text and link go to the clipboard; without a window (headless) there is nowhere
// to put them, so only the log line is written. Every share is written to the log.
#include <string>

namespace gr {

class NativeShare {
public:
    // True when something was shared (a headless run counts its log line as shared).
    static bool share(const std::string& link, const std::string& text = {});
    // The same, with a picture of the last frame saved in the data folder under
    // imageFileName. Without a data folder or a frame the text and link still go.
    static bool shareScreen(const std::string& link, const std::string& text = {});
    // What a share puts on the clipboard: the text, then the link.
    static std::string message(const std::string& link, const std::string& text);

    // Always this one name: a share never writes where its caller says, and
    // repeated shares do not pile up pictures.
    static constexpr const char* imageFileName = "share.png";
};

}  // namespace gr
