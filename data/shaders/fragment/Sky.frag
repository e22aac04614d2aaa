// Sky: the colour of the daylight sky at each pixel, from the body's clear-sky texture.
// Across the texture (s) the Sun's altitude, given for the whole frame; down it (t) the
// altitude of the pixel's own direction, worked out here by inverting the flat projector's
// stereographic mapping around the geometry centre and turning the gaze-frame direction
// into the local horizon frame (z to the zenith). The colour is scaled by the daylight fade
// (with the air and any eclipse) and added to what is drawn already.
uniform sampler2D uClearSkyTexture;
uniform float uTexCoordS;          // 0 with the Sun at -18 degrees, 1 from +15 degrees
uniform float uFadeLevel;          // 0 .. 1
uniform float uScreenHeight;       // pixels
uniform float uPixelsPerRadian;
uniform vec2 uGeometryCenter;      // window pixels: horizontal, then vertical (downward)
uniform float uHorizontallyFlipped;  // 1 when the view is mirrored left to right
uniform float uVerticallyFlipped;    // 1 when the view is mirrored top to bottom
uniform mat3 uCoordinateTransformMatrix;  // columns: the local-to-gaze rows (gaze to local)

void main()
{
    // Window pixel, vertical coordinate downward from the top of the view.
    vec2 window = vec2(gl_FragCoord.x, uScreenHeight - gl_FragCoord.y);
    vec2 offset = window - uGeometryCenter;
    if (uHorizontallyFlipped > 0.5) offset.x = -offset.x;
    if (uVerticallyFlipped > 0.5) offset.y = -offset.y;

    // Inverse stereographic projection: gaze frame x down, y left, z along the gaze.
    float a = -offset.x / (2.0 * uPixelsPerRadian);
    float b = offset.y / (2.0 * uPixelsPerRadian);
    float r2 = a * a + b * b;
    float z = (1.0 - r2) / (1.0 + r2);
    vec3 gaze = vec3((1.0 + z) * b, (1.0 + z) * a, z);
    vec3 local = normalize(uCoordinateTransformMatrix * gaze);

    float altitude = asin(clamp(local.z, -1.0, 1.0));
    float t = clamp(altitude / 1.5707963, 0.0, 1.0);
    vec3 sky = texture2D(uClearSkyTexture, vec2(uTexCoordS, t)).rgb * uFadeLevel;
    gl_FragColor = vec4(sky, gl_Color.a);
}
