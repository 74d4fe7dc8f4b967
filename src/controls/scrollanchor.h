#pragma once

class QScrollArea;

namespace tessarine::ScrollAnchor {

// Keeps what a scroll area shows in place when its content changes height above the view: a
// section further up that grows or shrinks (a status line that comes or goes while the user works
// further down, waiting for the keyring's prompt, say) would otherwise move everything in view,
// as if the page scrolled by itself. The section of the content that the top of the view lies in
// is the anchor; when a layout moves it, the view moves with it. Call once the area holds its
// content; the sections are the content's direct children.
void keep(QScrollArea *area);

} // namespace tessarine::ScrollAnchor
