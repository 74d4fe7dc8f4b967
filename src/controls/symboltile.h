#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tessarine {

class SymbolView;

// A symbol centred on a rounded square of the regular material, with or without a faint rim.
class SymbolTile : public QWidget
{
public:
    struct Look
    {
        int side = 42;
        double radius = 8;
        QColor fill = QColor(255, 255, 255, 24);
        std::optional<QColor> rim = QColor(255, 255, 255, 30);
    };

    // The tile takes the symbol into its layout.
    SymbolTile(SymbolView *symbol, const Look &look, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

} // namespace tessarine
