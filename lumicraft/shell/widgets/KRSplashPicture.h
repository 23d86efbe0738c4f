#pragma once

#include <QImage>
#include <QSize>

// The picture of the splash and About window, drawn here: a soft evening sky with a few printed
// photos scattered across it and the application's name.
namespace KRSplashPicture {

QImage image(const QSize& size);

}  // namespace KRSplashPicture
