#pragma once
// A homogeneous point. Model points (catalogue vertices, dots) have w = 1;
// after TransformPoint, w carries the perspective.

struct Point4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};
