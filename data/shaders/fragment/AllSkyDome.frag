// AllSkyDome: the all-sky image at any level on the dome editions. Up to eight tiles of the
// level are bound to texture units 0 to 7; uSamplerXRef<i> names unit i's tile as
// (face * 100 + x * 10 + y) * 10 + s, 6000 for an empty unit. s = 1 says the unit holds the
// tile's stand-in, which the layer binds as the whole level-1 face, so the direction is
// looked up on the face rather than inside the tile. A direction whose tile is on no unit is
// left transparent. The window-to-sky mapping and the faces are those of AllSkyRes0.
uniform sampler2D uCubeFaceTexture0;
uniform sampler2D uCubeFaceTexture1;
uniform sampler2D uCubeFaceTexture2;
uniform sampler2D uCubeFaceTexture3;
uniform sampler2D uCubeFaceTexture4;
uniform sampler2D uCubeFaceTexture5;
uniform sampler2D uCubeFaceTexture6;
uniform sampler2D uCubeFaceTexture7;
uniform int uSamplerXRef0;
uniform int uSamplerXRef1;
uniform int uSamplerXRef2;
uniform int uSamplerXRef3;
uniform int uSamplerXRef4;
uniform int uSamplerXRef5;
uniform int uSamplerXRef6;
uniform int uSamplerXRef7;
uniform float uFadeLevel;          // the layer's draw alpha
uniform float uScreenHeight;       // pixels
uniform float uPixelsPerRadian;
uniform vec2 uGeometryCenter;      // window pixels: horizontal, then vertical (downward)
uniform int uHorizontallyFlipped;  // 1 when the view is mirrored left to right
uniform int uVerticallyFlipped;    // 1 when the view is mirrored top to bottom
uniform mat3 uCoordinateTransformMatrix;  // gaze to J2000 equatorial
uniform float uZAtEdge;                    // fisheye: cos of half the field
uniform float uZEdgeInverse;               // fisheye: 1 / (1 - uZAtEdge)
uniform float uZoomedInLensEffectFactor;   // fisheye
uniform float uAngularFishEyeEffectScale;  // fisheye
uniform float uAngularInverseCorrection;   // fisheye; 0 when the projector is not the fisheye
uniform float uTileGridSize;               // tiles per side of the level: 1, 2, 4, 8 or 16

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

vec3 GazeDirection()
{
    vec2 window = vec2(gl_FragCoord.x, uScreenHeight - gl_FragCoord.y);
    vec2 offset = window - uGeometryCenter;
    if (uHorizontallyFlipped == 1) offset.x = -offset.x;
    if (uVerticallyFlipped == 1) offset.y = -offset.y;
    if (uAngularInverseCorrection > 0.0)
        return InverseFisheye(offset.y / uPixelsPerRadian, -offset.x / uPixelsPerRadian);
    float a = -offset.x / (2.0 * uPixelsPerRadian);
    float b = offset.y / (2.0 * uPixelsPerRadian);
    float r2 = a * a + b * b;
    float z = (1.0 - r2) / (1.0 + r2);
    return vec3((1.0 + z) * b, (1.0 + z) * a, z);
}

// The colour of face point (u, v) from unit i when its code names the tile (face, x, y).
vec4 Sample(int i, vec2 uv, vec2 tileUV, int want, inout bool found)
{
    int code = 6000;
    if (i == 0) code = uSamplerXRef0;
    else if (i == 1) code = uSamplerXRef1;
    else if (i == 2) code = uSamplerXRef2;
    else if (i == 3) code = uSamplerXRef3;
    else if (i == 4) code = uSamplerXRef4;
    else if (i == 5) code = uSamplerXRef5;
    else if (i == 6) code = uSamplerXRef6;
    else code = uSamplerXRef7;
    int tile = code / 10;
    if (found || code == 6000 || tile != want) return vec4(0.0);
    found = true;
    vec2 at = (code - tile * 10) == 1 ? uv : tileUV;
    if (i == 0) return texture2D(uCubeFaceTexture0, at);
    if (i == 1) return texture2D(uCubeFaceTexture1, at);
    if (i == 2) return texture2D(uCubeFaceTexture2, at);
    if (i == 3) return texture2D(uCubeFaceTexture3, at);
    if (i == 4) return texture2D(uCubeFaceTexture4, at);
    if (i == 5) return texture2D(uCubeFaceTexture5, at);
    if (i == 6) return texture2D(uCubeFaceTexture6, at);
    return texture2D(uCubeFaceTexture7, at);
}

void main()
{
    vec3 d = normalize(uCoordinateTransformMatrix * GazeDirection());
    vec3 m = abs(d);
    vec2 st;
    int face;
    if (m.z >= m.x && m.z >= m.y) {
        if (d.z >= 0.0) { face = 0; st = vec2(-d.y, -d.x) / d.z; }
        else { face = 5; st = vec2(d.y, -d.x) / d.z; }
    } else if (m.x >= m.y) {
        if (d.x >= 0.0) { face = 1; st = vec2(-d.y, d.z) / d.x; }
        else { face = 3; st = vec2(d.y, d.z) / -d.x; }
    } else {
        if (d.y >= 0.0) { face = 2; st = vec2(d.x, d.z) / d.y; }
        else { face = 4; st = vec2(-d.x, d.z) / -d.y; }
    }
    vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
    float n = max(uTileGridSize, 1.0);
    vec2 cell = min(floor(uv * n), vec2(n - 1.0));
    vec2 tileUV = uv * n - cell;
    int want = face * 100 + int(cell.x) * 10 + int(cell.y);
    bool found = false;
    vec4 colour = vec4(0.0);
    for (int i = 0; i < 8; ++i) colour += Sample(i, uv, tileUV, want, found);
    gl_FragColor = found ? vec4(colour.rgb, colour.a * uFadeLevel) : vec4(0.0);
}
