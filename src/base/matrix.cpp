/*
 * Holds the matrix arithmetic that maps scene points to the view and back, and a controller that
 * keeps the current matrix and tells its listeners when it is set. Points are column vectors, so
 * the translation sits in column 3 and in a product the right-hand matrix acts first.
 */
#include "base/matrix.h"

#include <cmath>
#include <utility>

namespace nb {

Matrix4::Matrix4() {
    for (int i = 0; i < 4; ++i) at(i, i) = 1;
}

// With scale 2 and translation (10, 20) the point (3, 4) goes to (16, 28). The z axis is left
// unscaled.
Matrix4 Matrix4::scaleTranslate(double scale, double tx, double ty) {
    Matrix4 m;
    m.at(0, 0) = scale;
    m.at(1, 1) = scale;
    m.at(0, 3) = tx;
    m.at(1, 3) = ty;
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

std::array<double, 2> Matrix4::transform(double x, double y) const {
    // z is taken as 0, so column 2 plays no part. For matrices from scaleTranslate w is 1 and no
    // division is needed.
    const double w = at(3, 0) * x + at(3, 1) * y + at(3, 3);
    const double tx = at(0, 0) * x + at(0, 1) * y + at(0, 3);
    const double ty = at(1, 0) * x + at(1, 1) * y + at(1, 3);
    if (w != 0 && w != 1) return {tx / w, ty / w};
    return {tx, ty};
}

std::optional<Matrix4> Matrix4::inverted() const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            // The right half starts as the identity; the steps that turn the left half into the
            // identity turn it into the inverse.
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // No usable pivot means the matrix is singular, for example with scale 0.
        if (std::fabs(a[pivot][col]) < 1e-300) return std::nullopt;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        const double d = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            if (f == 0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv.at(r, c) = a[r][c + 4];
    return inv;
}

Matrix4 composeMatrix(double focalX, double focalY, double scale, double centreX, double centreY) {
    // Solves scale * focal + t = centre for t, so the focal point lands on the centre. Focal (100,
    // 50), scale 2 and centre (300, 200) give t = (100, 100).
    return Matrix4::scaleTranslate(scale, centreX - scale * focalX, centreY - scale * focalY);
}

Matrix4 composeMatrixFromOffsets(std::array<double, 2> focal, std::array<double, 2> centre,
                                 double scale) {
    return composeMatrix(focal[0], focal[1], scale, centre[0], centre[1]);
}

void TransformationController::setValue(const Matrix4& m) {
    // Stored first, so listeners already read the new matrix. They are called even when it equals
    // the old one.
    value_ = m;
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, f] : listeners)
        if (f) f();
}

int TransformationController::addListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void TransformationController::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

std::array<double, 2> TransformationController::toScene(double viewX, double viewY) const {
    // A matrix without an inverse leaves the point unchanged.
    if (auto inv = value_.inverted()) return inv->transform(viewX, viewY);
    return {viewX, viewY};
}

}  // namespace nb
