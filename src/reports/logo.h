#pragma once
// The company logo for the documents: a relative path counts from the program directory, a
// large picture is scaled down before it is embedded (a document stays small), and a picture
// that cannot be loaded is written to the log once; the document then prints without it.

#include <QImage>
#include <QString>

namespace kalvento::berichte {

// The longest side of an embedded logo in pixels: sharp at 600 dpi in the 31 mm frame.
constexpr int LogoHoechstePixel = 800;

QImage LogoLaden(const QString& pfad);

} // namespace kalvento::berichte
