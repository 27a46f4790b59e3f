/*
 * Three widgets that show the modem's state: a spectrum or waterfall, a level bar and a frequency
 * error mark. Each drawing call checks its handle, takes the values it needs into members and asks
 * for a repaint; the paint events read those members alone, so the window can be repainted at any
 * time without a handle. A null handle or a channel out of range leaves the last picture as it
 * was. In the first widget the edges of the band, the line of levels and the markers are set
 * together, and painting relies on them belonging to the same call.
 */
#include "platform/modem/Views.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace bv::modem {

namespace {

constexpr double kTopDb = 60;    // above the noise floor
constexpr double kSnScale = 40;  // dB for a full level bar

bool validChannel(int channel) {
    return channel >= 0 && channel < kModemChannels;
}

// Goes from black through blue to a pale yellow. Level 0.25 is half blue, 0.5 is full blue in both
// formulas, so there is no jump, and 1 is red and green full with blue at 0.5.
QColor waterfallColour(double level) {  // 0 to 1
    level = std::clamp(level, 0.0, 1.0);
    if (level < 0.5) return QColor::fromRgbF(0, 0, float(level * 2));
    return QColor::fromRgbF(float(level * 2 - 1), float(level * 2 - 1), 1.0f - float(level - 0.5));
}

}  // namespace

// --- spectrum and waterfall ---

XMMVView::XMMVView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 40);
    // Qt doesn't clear the background of such a widget, so paintEvent must cover the whole area
    // itself, with the image or with black.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XMMVView::setWType(int type) {
    type_ = type == 1 ? 1 : 0;
    update();
}

void XMMVView::setWWidthFreq(int hz) {
    width_ = std::clamp(hz, 100, 4000);
    update();
}

// The image must have the widget's size, as Draw moves its lines by the widget's height. Dropping
// it loses the history, and the next waterfall Draw starts a black one.
void XMMVView::resizeEvent(QResizeEvent*) {
    waterfall_ = QImage();
}

void XMMVView::Draw(int channel, DrawHandle handle) {
    if (!handle || !validChannel(channel) || handle->spectrumDb.empty() || handle->binHz <= 0) return;
    const auto& ch = handle->channels[std::size_t(channel)];
    const double nyquist = handle->binHz * double(handle->spectrumDb.size() - 1);
    // Near an end of the spectrum the band stops there instead of following the carrier: with a
    // width of 1000, a carrier at 300 shows 0 to 1000. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp doesn't allow, when the band is wider than the
    // spectrum.
    const double centre =
        std::clamp(ch.carrier, width_ / 2.0, std::max(width_ / 2.0, nyquist - width_ / 2.0));
    low_ = centre - width_ / 2.0;
    high_ = centre + width_ / 2.0;
    const int columns = std::max(1, width());
    line_.assign(std::size_t(columns), -120.0f);
    for (int x = 0; x < columns; ++x) {
        const double from = low_ + (high_ - low_) * x / columns,
                     to = low_ + (high_ - low_) * (x + 1) / columns;
        // Each column takes the strongest of the bins it touches, so a narrow carrier isn't lost
        // when many bins share a pixel. k1 is at least k0 + 1, so a column narrower than a bin
        // still reads one.
        int k0 = int(std::floor(from / handle->binHz)), k1 = int(std::ceil(to / handle->binHz));
        k0 = std::clamp(k0, 0, int(handle->spectrumDb.size()) - 1);
        k1 = std::clamp(k1, k0 + 1, int(handle->spectrumDb.size()));
        float best = -120;
        for (int k = k0; k < k1; ++k) best = std::max(best, handle->spectrumDb[std::size_t(k)]);
        line_[std::size_t(x)] = best;
    }
    markers_.clear();
    // The shown channel must go in first, since paintEvent gives index 0 the solid red line and
    // the others a dashed one.
    markers_.push_back(ch.carrier);
    for (int c = 0; c < kModemChannels; ++c)
        if (c != channel && handle->channels[std::size_t(c)].enabled)
            markers_.push_back(handle->channels[std::size_t(c)].carrier);
    // -1 hides the transmit line; paintEvent draws it just for values above 0.
    txMarker_ = channel == 0 ? handle->txCarrier : -1;
    if (type_ == 1) {
        if (waterfall_.size() != size()) {
            waterfall_ = QImage(size(), QImage::Format_RGB32);
            waterfall_.fill(Qt::black);
        }
        // One line more at the top; the floor is the median of the line.
        std::vector<float> sorted = line_;
        // The partial sort puts the median in the middle and disorders the rest, so it works on a
        // copy; line_ must keep its column order. Narrow signals hardly move a median, as they
        // would an average.
        std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2), sorted.end());
        const float floor = sorted[sorted.size() / 2];
        const int lineBytes = int(waterfall_.bytesPerLine());
        // Moves each line down by one and drops the lowest. The two areas overlap, which memmove
        // allows and memcpy doesn't.
        std::memmove(waterfall_.bits() + lineBytes, waterfall_.bits(),
                     std::size_t(lineBytes) * std::size_t(height() - 1));
        auto* row = reinterpret_cast<QRgb*>(waterfall_.scanLine(0));
        for (int x = 0; x < std::min(columns, waterfall_.width()); ++x)
            row[x] = waterfallColour((line_[std::size_t(x)] - floor) / 40.0).rgb();
    }
    update();
}

void XMMVView::DrawWave(DrawHandle handle) {
    if (!handle) return;
    wave_ = handle->wave;
    update();
}

void XMMVView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    if (type_ == 1 && !waterfall_.isNull())
        p.drawImage(0, 0, waterfall_);
    else
        p.fillRect(rect(), Qt::black);
    // Draw keeps high_ - low_ equal to the width, at least 100 Hz, so this can't divide by 0. A
    // frequency outside the band falls outside the widget.
    auto xOf = [&](double hz) { return (hz - low_) / (high_ - low_) * w; };
    if (type_ == 0 && !line_.empty()) {
        std::vector<float> sorted = line_;
        std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2), sorted.end());
        // Taking 6 dB off puts the median a tenth of the height above the bottom. With h = 100 the
        // median is at y = 90, and a level 54 dB over it touches the top.
        const double floor = sorted[sorted.size() / 2] - 6;
        QPainterPath path;
        for (std::size_t x = 0; x < line_.size(); ++x) {
            const double y = h - (line_[x] - floor) / kTopDb * h;
            const QPointF point(double(x), std::clamp(y, 0.0, double(h)));
            if (x == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(QColor(0, 255, 0), 1));
        p.drawPath(path);
    }
    if (!wave_.empty()) {
        QPainterPath path;
        // The wave lies over the upper part: samples of 1 and -1 fall at 3% and 27% of the height.
        const double top = h * 0.15, span = h * 0.12;
        for (std::size_t i = 0; i < wave_.size(); ++i) {
            const QPointF point(double(i) * w / double(wave_.size()), top - wave_[i] * span);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(QColor(255, 255, 0, 160), 1));
        p.drawPath(path);
    }
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        p.setPen(
            QPen(i == 0 ? QColor(255, 0, 0) : QColor(255, 128, 0), 1, i == 0 ? Qt::SolidLine : Qt::DashLine));
        const double x = xOf(markers_[i]);
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    if (txMarker_ > 0) {
        p.setPen(QPen(QColor(0, 160, 255), 1, Qt::DotLine));
        const double x = xOf(txMarker_);
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    p.setPen(QColor(200, 200, 200));
    p.drawText(rect().adjusted(2, 0, -2, -2), Qt::AlignBottom | Qt::AlignLeft,
               QString::number(int(std::lround(low_))));
    p.drawText(rect().adjusted(2, 0, -2, -2), Qt::AlignBottom | Qt::AlignRight,
               QString::number(int(std::lround(high_))));
}

// --- level ---

XMMVLvl::XMMVLvl(QWidget* parent) : QWidget(parent) {
    setMinimumSize(12, 40);
    setFocusPolicy(Qt::StrongFocus);  // the channel windows hand it the focus
}

void XMMVLvl::Draw(int channel, DrawHandle handle) {
    if (!handle || !validChannel(channel)) return;
    sn_ = handle->channels[std::size_t(channel)].sn;
    open_ = handle->channels[std::size_t(channel)].squelchOpen;
    peak_ = handle->peak;
    update();
}

void XMMVLvl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int h = height();
    // A sn_ of 20 fills half the height. The clamp holds values outside 0 to 40 to an empty or a
    // full bar.
    const int bar = int(std::clamp(sn_ / kSnScale, 0.0, 1.0) * h);
    p.fillRect(QRect(0, h - bar, width(), bar), open_ ? QColor(0, 220, 0) : QColor(0, 110, 0));
    // The squelch threshold, and the input's peak as a thin line.
    const int squelch = h - int(6 / kSnScale * h);
    p.setPen(QColor(255, 0, 0));
    p.drawLine(0, squelch, width(), squelch);
    const int peak = h - int(std::clamp(double(peak_), 0.0, 1.0) * h);
    p.setPen(peak_ >= 0.99f ? QColor(255, 0, 0) : QColor(255, 255, 0));
    p.drawLine(0, peak, width(), peak);
}

// --- frequency error ---

AFCLvl::AFCLvl(QWidget* parent) : QWidget(parent) {
    setMinimumSize(40, 10);
}

void AFCLvl::DrawFreqErr(int channel, DrawHandle handle) {
    if (!handle || !validChannel(channel)) return;
    const auto& ch = handle->channels[std::size_t(channel)];
    error_ = ch.carrier - ch.setCarrier;
    // At least 1, as paintEvent divides by it.
    range_ = std::max(1.0, ch.afcRange);
    update();
}

void AFCLvl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int w = width(), h = height();
    p.setPen(QColor(120, 120, 120));
    p.drawLine(w / 2, 0, w / 2, h);
    // No error is the centre, and a carrier above the set one moves the mark right. With w = 100,
    // an error of 12.5 and a range of 25 it stands at 50 + 0.5 * 48 = 74. The 2 pixels held back
    // keep the mark, 4 wide, inside at both ends.
    const double x = w / 2.0 + std::clamp(error_ / range_, -1.0, 1.0) * (w / 2.0 - 2);
    p.fillRect(QRectF(x - 2, 1, 4, h - 2), std::abs(error_) < range_ ? QColor(0, 255, 0) : QColor(255, 0, 0));
}

}  // namespace bv::modem
