#pragma once
// 4 x 4 transformation matrices of the chart view's pan and zoom, and the
// holder that shares one between the chart controller and the view.
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace nb {

// Column-major 4 x 4 matrix; m[col * 4 + row]. Points are (x, y, 0, 1).
class Matrix4 {
public:
    Matrix4();  // identity
    static Matrix4 identity() { return {}; }
    static Matrix4 scaleTranslate(double scale, double tx, double ty);

    double at(int row, int col) const { return m_[static_cast<std::size_t>(col * 4 + row)]; }
    double& at(int row, int col) { return m_[static_cast<std::size_t>(col * 4 + row)]; }

    // The uniform scale on the x axis and the translation.
    double scaleX() const { return at(0, 0); }
    double translateX() const { return at(0, 3); }
    double translateY() const { return at(1, 3); }

    Matrix4 operator*(const Matrix4& o) const;
    // Applies the matrix to the point (x, y).
    std::array<double, 2> transform(double x, double y) const;
    // The inverse; none when the matrix is singular.
    std::optional<Matrix4> inverted() const;

    friend bool operator==(const Matrix4&, const Matrix4&) = default;

private:
    std::array<double, 16> m_{};
};

// Maps a canvas point p to (centreX, centreY) + scale * (p - (focalX, focalY)).
Matrix4 composeMatrix(double focalX, double focalY, double scale, double centreX, double centreY);
Matrix4 composeMatrixFromOffsets(std::array<double, 2> focal, std::array<double, 2> centre,
                                 double scale);

// A holder of a matrix that tells its listeners when the matrix is replaced.
class TransformationController {
public:
    const Matrix4& value() const { return value_; }
    void setValue(const Matrix4& m);
    // Returns an id for removeListener.
    int addListener(std::function<void()> listener);
    void removeListener(int id);

    // The canvas point shown at a view point (the present matrix inverted);
    // the point itself when the matrix cannot be inverted.
    std::array<double, 2> toScene(double viewX, double viewY) const;

private:
    Matrix4 value_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace nb
