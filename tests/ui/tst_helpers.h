#pragma once

#include <QObject>

// Twips and blue-green-red colours, the units the screens are laid out in.
class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void twipsToPixels_data();
    void twipsToPixels();
    void windowRectInTwips();
    void colourFromText_data();
    void colourFromText();
    void colourFromNumber();
    void colourTextRefused_data();
    void colourTextRefused();
};
