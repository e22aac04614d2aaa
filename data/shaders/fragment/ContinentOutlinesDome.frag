// ContinentOutlinesDome: the continent outlines on the dome editions. As ContinentOutlines,
// but a window position is turned back into a gaze-frame direction through the dome's
// angular fisheye when the layer gives its terms (uAngularInverseCorrection above 0), else
// through the flat projector's stereographic mapping. The fisheye's image radius, in radians
// of the centre scale, is r(z) sin(a) for a direction at angle a from the gaze, z = cos a,
// r(z) = (D / (1 + z) + 1.05 - 0.3 z) s(z) E, s(z) = 1 + A C (1 - B (1 - z)) inside the
// edge circle z >= A and 1 beyond it; the inverse is found by bisection on a.
uniform float uZAtEdge;                    // A: cos of half the field
uniform float uZEdgeInverse;               // B: 1 / (1 - A)
uniform float uZoomedInLensEffectFactor;   // D
uniform float uAngularFishEyeEffectScale;  // C
uniform float uAngularInverseCorrection;   // E; 0 when the projector is not the fisheye
uniform sampler2D uCubeFaceTexture0;
uniform sampler2D uCubeFaceTexture1;
uniform sampler2D uCubeFaceTexture2;
uniform sampler2D uCubeFaceTexture3;
uniform sampler2D uCubeFaceTexture4;
uniform sampler2D uCubeFaceTexture5;
uniform vec3 uOutlineColor;
uniform float uFadeLevel;          // 0 .. 1
uniform float uScreenHeight;       // pixels
uniform float uPixelsPerRadian;
uniform vec2 uGeometryCenter;      // window pixels: horizontal, then vertical (downward)
uniform int uHorizontallyFlipped;  // 1 when the view is mirrored left to right
uniform int uVerticallyFlipped;    // 1 when the view is mirrored top to bottom
uniform mat3 uCoordinateTransformMatrix;  // gaze to planet-fixed

// s and t (0..1, t up the image) on a face from the components along its centre, s and t axes.
vec2 FacePoint(float along, float sComponent, float tComponent)
{
    return clamp(0.5 * (1.0 + vec2(sComponent, tComponent) / along), 0.0, 1.0);
}

float FisheyeRadius(float a)
{
    float z = cos(a);
    float versine = 1.0 - z;
    float s = 1.0;
    if (uZAtEdge > 0.0 && versine <= 1.0 - uZAtEdge)
        s = 1.0 + uZAtEdge * uAngularFishEyeEffectScale * (1.0 - uZEdgeInverse * versine);
    return (uZoomedInLensEffectFactor / max(z + 1.0, 1e-6) + 1.05 - 0.3 * z) * s * uAngularInverseCorrection;
}

// The gaze-frame direction (x down, y left, z along the gaze) whose fisheye image lies at
// (x, y) radians of the centre scale from the centre.
vec3 InverseFisheye(float x, float y)
{
    float rho2 = x * x + y * y;
    float low = 0.0;
    float high = 3.14159265;
    float a = 1.57079633;
    for (int i = 0; i < 24; ++i) {
        float r = FisheyeRadius(a);
        float s = sin(a);
        if (rho2 - r * r * s * s > 0.0) low = a; else high = a;
        a = 0.5 * (low + high);
    }
    float r = FisheyeRadius(a);
    return normalize(vec3(x / r, y / r, cos(a)));
}

void main()
{
    vec2 window = vec2(gl_FragCoord.x, uScreenHeight - gl_FragCoord.y);
    vec2 offset = window - uGeometryCenter;
    if (uHorizontallyFlipped == 1) offset.x = -offset.x;
    if (uVerticallyFlipped == 1) offset.y = -offset.y;

    vec3 gaze;
    if (uAngularInverseCorrection > 0.0) {
        gaze = InverseFisheye(offset.y / uPixelsPerRadian, -offset.x / uPixelsPerRadian);
    } else {
        // Inverse stereographic projection: gaze frame x down, y left, z along the gaze.
        float a = -offset.x / (2.0 * uPixelsPerRadian);
        float b = offset.y / (2.0 * uPixelsPerRadian);
        float r2 = a * a + b * b;
        float z = (1.0 - r2) / (1.0 + r2);
        gaze = vec3((1.0 + z) * b, (1.0 + z) * a, z);
    }
    vec3 d = normalize(uCoordinateTransformMatrix * gaze);

    vec3 m = abs(d);
    float alpha;
    // Image rows run top to bottom in the files and are loaded first row first: t = 0 is the
    // top row, so the lookup takes 1 - t.
    if (m.x >= m.y && m.x >= m.z) {
        if (d.x >= 0.0) { vec2 p = FacePoint(d.x, d.y, d.z); alpha = texture2D(uCubeFaceTexture0, vec2(p.x, 1.0 - p.y)).a; }
        else { vec2 p = FacePoint(-d.x, -d.y, d.z); alpha = texture2D(uCubeFaceTexture2, vec2(p.x, 1.0 - p.y)).a; }
    } else if (m.y >= m.z) {
        if (d.y >= 0.0) { vec2 p = FacePoint(d.y, -d.x, d.z); alpha = texture2D(uCubeFaceTexture1, vec2(p.x, 1.0 - p.y)).a; }
        else { vec2 p = FacePoint(-d.y, d.x, d.z); alpha = texture2D(uCubeFaceTexture3, vec2(p.x, 1.0 - p.y)).a; }
    } else {
        if (d.z >= 0.0) { vec2 p = FacePoint(d.z, d.y, -d.x); alpha = texture2D(uCubeFaceTexture4, vec2(p.x, 1.0 - p.y)).a; }
        else { vec2 p = FacePoint(-d.z, d.y, d.x); alpha = texture2D(uCubeFaceTexture5, vec2(p.x, 1.0 - p.y)).a; }
    }
    gl_FragColor = vec4(uOutlineColor, alpha * uFadeLevel);
}
