#pragma once
// Check boxes that stay visible under a dark colour scheme. Fusion (the style
// on Linux) draws an unticked box as a slightly darker square framed in a
// darker shade of the window: on a dark window both nearly vanish. Under
// Fusion the check boxes below `root` get a frame in a blend of the
// palette's text and window colours whenever the palette is dark; other
// styles (the Mac's own) are left alone.
class QWidget;

void KeepIndicatorsVisible(QWidget* root);
