// AllSkyRes0: the all-sky image at its coarsest level, the six faces of the cube on texture
// units 0 to 5 (unit f holds face f). Each pixel's window position is turned back into a
// gaze-frame direction (through the fisheye when the layer gives its terms, else the flat
// projector's stereographic mapping), carried into J2000 equatorial coordinates and looked
// up on its face. Faces, with s and t from -1 to 1 and the face image's u = (s + 1) / 2
// across and v = (1 - t) / 2 down: 0 +Z (-t, -s, 1), 1 +X (1, -s, t), 2 +Y (s, 1, t),
// 3 -X (-1, s, t), 4 -Y (-s, -1, t), 5 -Z (t, -s, -1). Image rows are loaded top row first,
// so v is the texture's second coordinate as it stands.
uniform sampler2D uCubeFaceTexture0;
uniform sampler2D uCubeFaceTexture1;
uniform sampler2D uCubeFaceTexture2;
uniform sampler2D uCubeFaceTexture3;
uniform sampler2D uCubeFaceTexture4;
uniform sampler2D uCubeFaceTexture5;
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

void main()
{
    vec3 d = normalize(uCoordinateTransformMatrix * GazeDirection());
    vec3 m = abs(d);
    vec2 st;
    vec4 colour;
    if (m.z >= m.x && m.z >= m.y) {
        if (d.z >= 0.0) {
            st = vec2(-d.y, -d.x) / d.z;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture0, uv);
        } else {
            st = vec2(d.y, -d.x) / d.z;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture5, uv);
        }
    } else if (m.x >= m.y) {
        if (d.x >= 0.0) {
            st = vec2(-d.y, d.z) / d.x;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture1, uv);
        } else {
            st = vec2(d.y, d.z) / -d.x;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture3, uv);
        }
    } else {
        if (d.y >= 0.0) {
            st = vec2(d.x, d.z) / d.y;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture2, uv);
        } else {
            st = vec2(-d.x, d.z) / -d.y;
            vec2 uv = clamp(vec2(0.5 * (st.x + 1.0), 0.5 * (1.0 - st.y)), 0.0, 1.0);
            colour = texture2D(uCubeFaceTexture4, uv);
        }
    }
    gl_FragColor = vec4(colour.rgb, colour.a * uFadeLevel);
}
