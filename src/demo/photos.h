#pragma once

#include "random.h"

#include <QByteArray>
#include <vector>

namespace talwen::demo {

// Small JPEG pictures drawn for the demo: plain silhouettes for the default photos, coloured
// portraits for members and officers who have a photo of their own, and family pictures.
namespace Photos {

QByteArray defaultPhoto();
QByteArray defaultCouplePhoto();
// A portrait of one person in colours drawn from rng.
QByteArray portrait(Rng& rng);
// A family picture with the given number of people (2 to 6).
QByteArray familyPicture(Rng& rng, int people);

} // namespace Photos

// The pictures one demo congregation uses: a pool of portraits and family pictures that the
// members and families share, so a large congregation does not need a picture per person.
struct PhotoPool {
    QByteArray defaultPhoto;
    QByteArray defaultCouple;
    std::vector<QByteArray> portraits;
    std::vector<QByteArray> families; // families[n - 2]: pictures of n people, several each

    static PhotoPool make(Rng rng, int portraits);
    const QByteArray& familyPicture(int index, int people) const;
};

} // namespace talwen::demo
