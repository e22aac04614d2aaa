// DistanceSphere: the grid of a distance sphere's shell drawn per pixel, so that its lines
// keep their width in pixels near the viewer however finely the shell is cut. s runs once
// round the sphere in longitude, t from the south pole (0) to the north pole (1); the grid
// has uGridDivisions cells round and half as many from pole to pole. A line is
// uMaxNormalizedLineThickness of a turn of longitude wide; the shell between the lines keeps
// a third of its colour.
uniform int uGridDivisions;
uniform float uMaxNormalizedLineThickness;

void main()
{
    float n = float(uGridDivisions);
    vec2 cell = vec2(gl_TexCoord[0].s * n, gl_TexCoord[0].t * n * 0.5);
    vec2 f = fract(cell);
    vec2 d = min(f, 1.0 - f);
    // Lines of longitude narrow in turns towards the poles: measure both in cells of longitude.
    float halfWidth = 0.5 * uMaxNormalizedLineThickness * n;
    float line = (d.x < halfWidth || d.y < halfWidth) ? 1.0 : 0.0;
    float k = mix(0.35, 1.0, line);
    gl_FragColor = vec4(gl_Color.rgb * k, gl_Color.a);
}
