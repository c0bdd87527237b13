/*
 * Measures a ground-plane vector and scales it to length 1.
 */
#include "Game/AI/Navigation/NavVector2.h"

#include <cmath>

namespace QL {

float NavVector2::GetLength() const { return std::sqrt(x * x + y * y); }

void NavVector2::Normalize() {
    const float length = GetLength();
    // Prevents a division by zero; a NaN length also fails the test and gives the zero vector.
    if (length > 0.0f) {
        const float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
    } else {
        x = 0.0f;
        y = 0.0f;
    }
}

} // namespace QL
