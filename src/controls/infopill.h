#pragma once

#include "controls/glasscard.h"

#include <optional>

namespace tessarine {

class FittedLabel;
class SymbolView;

// A capsule of a symbol and a short text. With an open path it is a button: a click shows that
// folder in the file manager (see FolderOpening::target for which folder), and its tooltip says
// so. Without one it is plain: a click goes to what holds it. Squeezed, it cuts its text before a
// path's last folder, else in the middle;
// `text()` is always the whole text.
// objectNames: "pill.text", "pill.symbol".
class InfoPill : public GlassCard
{
    Q_OBJECT

public:
    InfoPill(const QString &text, const QString &symbol,
             const std::optional<QString> &openPath = std::nullopt, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // The least width at which the pill reads (FittedLabel::readableWidth).
    int readableWidth() const;
    void setSymbol(const QString &symbol);
    std::optional<QString> openPath() const { return m_openPath; }
    void setOpenPath(const std::optional<QString> &path);

signals:
    // The folder that a click handed to the file manager.
    void folderOpened(const QString &folder);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void open();

    FittedLabel *m_text;
    SymbolView *m_symbol;
    std::optional<QString> m_openPath;
};

} // namespace tessarine
