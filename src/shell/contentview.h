#pragma once

#include <QMainWindow>

namespace tessarine {

class ContentView : public QMainWindow
{
    Q_OBJECT

public:
    explicit ContentView(QWidget *parent = nullptr);
};

} // namespace tessarine
