// ContinentOutlines: the outlines of the continents over the sky, from six cube-face images
// fixed to the planet (white, lines in alpha). Each pixel's window position is turned back
// into a gaze-frame direction by inverting the flat projector's stereographic mapping, carried
// into the planet-fixed frame (x to longitude 0, y to 90 degrees east, z north), and looked up
// on its cube face: 0 +x, 1 +y, 2 -x, 3 -y, 4 +z, 5 -z, the layout of the face builder.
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

void main()
{
    vec2 window = vec2(gl_FragCoord.x, uScreenHeight - gl_FragCoord.y);
    vec2 offset = window - uGeometryCenter;
    if (uHorizontallyFlipped == 1) offset.x = -offset.x;
    if (uVerticallyFlipped == 1) offset.y = -offset.y;

    // Inverse stereographic projection: gaze frame x down, y left, z along the gaze.
    float a = -offset.x / (2.0 * uPixelsPerRadian);
    float b = offset.y / (2.0 * uPixelsPerRadian);
    float r2 = a * a + b * b;
    float z = (1.0 - r2) / (1.0 + r2);
    vec3 gaze = vec3((1.0 + z) * b, (1.0 + z) * a, z);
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
