#pragma once

// The modem's displays, drawn from its latest analysis (the drawing handle)
// each time the window asks: the spectrum or waterfall around a channel's
// carrier, a channel's level against the squelch, and the AFC's frequency
// error.

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/modem/Mmvari.h"

namespace bv::modem {

class XMMVView : public QWidget {
    Q_OBJECT
public:
    explicit XMMVView(QWidget* parent = nullptr);
    // 0 spectrum, 1 waterfall.
    int wType() const { return type_; }
    void setWType(int type);
    // Width of the band shown, in Hz, centred on the channel's carrier.
    int wWidthFreq() const { return width_; }
    void setWWidthFreq(int hz);

    void Draw(DrawHandle handle) { Draw(0, handle); }
    void Draw(int channel, DrawHandle handle);
    void DrawWave(DrawHandle handle);

    // What the view shows now, for tests: Hz at its left and right edges.
    double lowHz() const { return low_; }
    double highHz() const { return high_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int type_ = 0;
    int width_ = 1000;
    double low_ = 1000, high_ = 2000;
    std::vector<float> line_;  // dB per pixel column
    std::vector<float> wave_;
    std::vector<double> markers_;  // carriers in the band, the channel's first
    double txMarker_ = -1;
    QImage waterfall_;
};

class XMMVLvl : public QWidget {
    Q_OBJECT
public:
    explicit XMMVLvl(QWidget* parent = nullptr);
    void Draw(int channel, DrawHandle handle);
    int shownSn() const { return sn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int sn_ = 0;
    bool open_ = false;
    float peak_ = 0;
};

class AFCLvl : public QWidget {
    Q_OBJECT
public:
    explicit AFCLvl(QWidget* parent = nullptr);
    void DrawFreqErr(int channel, DrawHandle handle);
    double shownError() const { return error_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double error_ = 0;
    double range_ = 25;
};

}  // namespace bv::modem
